/*
 * Turns a mesh into a Bullet shape and answers size questions about it. The setters store the new
 * value and call MarkChanged; the physics world later calls BuildShape with the collider's scale
 * and keeps the result. The shape is a convex hull or, for a static collider not marked convex, a
 * triangle tree that reads the arrays held here. Volume and the bounds queries use the mesh's
 * bounding box, not its surface.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>
#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/BulletMath.h"
#include "engine/rendering/Mesh.h"

namespace engine {
namespace {

// Hulls of more points are reduced to about this many for cheap contacts.
constexpr int kHullPoints = 100;

}  // namespace

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() = default;

void MeshCollider::DeclareFields(FieldListBuilder& f) {
  Collider::DeclareFields(f);
  f.Add("sharedMesh", &MeshCollider::_mesh);
  f.Add("convex", &MeshCollider::_convex);
}

void MeshCollider::SetSharedMesh(Mesh* mesh) {
  _mesh = Handle<Mesh>(mesh);
  MarkChanged();
}

void MeshCollider::SetConvex(bool convex) {
  _convex = convex;
  MarkChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) {
  // The previous shape (which reads these arrays) is gone by now.
  _triangles.reset();
  _vertices.clear();
  // Indices go with the vertices, so a mesh that was unassigned or emptied leaves no old data
  // behind the null shape.
  _indices.clear();
  const Mesh* mesh = _mesh.Get();
  if (mesh == nullptr) return nullptr;
  const std::vector<int> triangles = mesh->Triangles();
  const auto& vertices = mesh->Vertices();
  if (triangles.size() < 3 || vertices.empty()) return nullptr;
  if (!BuildsStatic() || _convex) {
    auto hull = std::make_unique<btConvexHullShape>();
    // The false argument puts off the bounding box update, which is then done once for all points.
    for (const Vector3& v : vertices) hull->addPoint(ToBullet(Vector3::Scale(v, scale)), false);
    hull->recalcLocalAabb();
    if (hull->getNumPoints() <= kHullPoints) return hull;
    btShapeHull reduced(hull.get());
    reduced.buildHull(hull->getMargin());
    auto small = std::make_unique<btConvexHullShape>();
    for (int i = 0; i < reduced.numVertices(); ++i) small->addPoint(reduced.getVertexPointer()[i], false);
    small->recalcLocalAabb();
    return small;
  }
  _vertices.reserve(vertices.size() * 3);
  for (const Vector3& v : vertices) {
    const Vector3 s = Vector3::Scale(v, scale);
    _vertices.insert(_vertices.end(), {s.x, s.y, s.z});
  }
  // Bullet keeps raw pointers into _indices and _vertices, so neither may be resized or freed
  // while the shape lives.
  _indices = triangles;
  btIndexedMesh part;
  // Three indices make a triangle: 36 indices give 12 triangles.
  part.m_numTriangles = static_cast<int>(_indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(_indices.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(_vertices.data());
  part.m_vertexStride = 3 * sizeof(float);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  _triangles = std::make_unique<btTriangleIndexVertexArray>();
  _triangles->addIndexedMesh(part, PHY_INTEGER);
  return std::make_unique<btBvhTriangleMeshShape>(_triangles.get(), true);
}

// Volume of the scaled bounding box, used as the collider's weight in the body's center of mass.
// Bounds of 2 x 1 x 1 at scale (1, 2, 1) weigh 4; no mesh weighs nothing.
float MeshCollider::Volume(const Vector3& scale) const {
  const Mesh* mesh = _mesh.Get();
  if (mesh == nullptr) return 0.0f;
  const Vector3 s = Vector3::Scale(mesh->GetBounds().size(), scale);
  return s.x * s.y * s.z;
}

Bounds MeshCollider::GetBounds() const {
  const Transform& t = GetTransform();
  const Mesh* mesh = _mesh.Get();
  if (mesh == nullptr) return Bounds(t.Position(), Vector3::zero);
  const Bounds local = mesh->GetBounds();
  Bounds world(t.TransformPoint(local.min()), Vector3::zero);
  // Corner 0, the minimum, already started the box. The bits of i pick the rest: 5 takes maximum
  // x, minimum y and maximum z.
  for (int i = 1; i < 8; ++i) {
    const Vector3 corner((i & 1) ? local.max().x : local.min().x, (i & 2) ? local.max().y : local.min().y,
                         (i & 4) ? local.max().z : local.min().z);
    world.Encapsulate(t.TransformPoint(corner));
  }
  return world;
}

Vector3 MeshCollider::ClosestPoint(const Vector3& position) const { return GetBounds().ClosestPoint(position); }

}  // namespace engine
