/*
 * Carves with the shape of the object's own mesh. A carve sets the start scale times scaleFactor
 * on the transform, bakes the mesh into world space, takes an outline from a slice through the
 * object's position, queues the carve on the areas and puts the scale back. Both build steps read
 * the transform, so they have to run between the two scale changes.
 */
#include "carving/MeshCarver.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "carving/CarvableArea.h"
#include "carving/SliceCutter.h"
#include "carving/VectorEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "framework/VeskExtensions.h"

namespace vesk {

MeshCarver::MeshCarver() = default;
// Defined here, where SliceCutter is a complete type, because a std::unique_ptr needs that to
// delete what it holds.
MeshCarver::~MeshCarver() = default;

void MeshCarver::DeclareFields(engine::FieldListBuilder& f) {
  engine::Behaviour::DeclareFields(f);
  f.Add("carveType", &MeshCarver::carveType);
  f.Add("carveExecution", &MeshCarver::carveExecution);
  f.Add("distanceThreshold", &MeshCarver::distanceThreshold);
  f.Add("scaleFactor", &MeshCarver::scaleFactor);
}

void MeshCarver::Start() {
  _meshFilter = GetGameObject().GetComponent<engine::MeshFilter>();
  // Without a mesh filter the handle stays empty, and Carve then returns before it touches the
  // transform.
  if (_meshFilter.Get() == nullptr) return;
  engine::Transform& transform = GetTransform();
  _position = transform.Position();
  _initialRotation = transform.Rotation();
  _initialScale = transform.LocalScale();
  if (carveExecution != CarveExecution::Manual) Carve();
}

void MeshCarver::Update() {
  if (carveExecution != CarveExecution::Move) return;
  const engine::Vector3 position = GetTransform().Position();
  // Distance counts from the last carve made here, not from the last frame, so small moves add up:
  // with a threshold of 0.5 and steps of 0.2, the third step (0.6) carves.
  if (engine::Vector3::Distance(position, _position) >= distanceThreshold) {
    Carve();
    _position = position;
  }
}

void MeshCarver::Carve() {
  const engine::MeshFilter* filter = _meshFilter.Get();
  if (filter == nullptr || filter->SharedMesh() == nullptr) return;
  engine::Transform& transform = GetTransform();
  const engine::Vector3 remembered = transform.LocalScale();
  transform.SetLocalScale(_initialScale * scaleFactor);
  BuildMesh();
  BuildOutline();
  CarvableArea::Carve(*this, carveType);
  transform.SetLocalScale(remembered);
}

void MeshCarver::BuildMesh() {
  const engine::Mesh* source = _meshFilter->SharedMesh();
  engine::Mesh* mesh = _mesh.Get();
  if (mesh == nullptr) {
    mesh = engine::Mesh::Copy(*source);
    mesh->MarkDynamic();
    _mesh = mesh;
  }
  const engine::Transform& transform = GetTransform();
  std::vector<engine::Vector3> world;
  world.reserve(source->Vertices().size());
  // Starts from the source vertices each time, not from the copy's, so repeated carves do not
  // stack one transform on another.
  for (const engine::Vector3& v : source->Vertices()) world.push_back(transform.TransformPoint(v));
  // Same vertex count as the copy, so its triangles and normals stay valid.
  mesh->SetVertices(std::move(world));
  mesh->RecalculateBounds();
}

void MeshCarver::BuildOutline() {
  engine::Transform& transform = GetTransform();
  // The slice is made on the first build and kept; later builds pass the same local points through
  // the current transform.
  if (_slicedMesh == nullptr) {
    _slicedMesh = std::make_unique<SliceCutter>(&transform, _meshFilter->SharedMesh());
    _slicedMesh->ClipAlongPlane(engine::Vector3(0, 0, 1), transform.Position(), true);
  }
  const engine::Mesh* lines = _slicedMesh->Mesh();
  std::vector<engine::Vector3> points;
  if (lines != nullptr) {
    points.reserve(lines->Vertices().size());
    for (const engine::Vector3& v : lines->Vertices()) points.push_back(transform.TransformPoint(v));
  }
  engine::Vector3 centre(0, 0, 0);
  for (const engine::Vector3& p : points) centre = centre + p;
  // No slice points means no division and an empty outline.
  if (!points.empty()) centre = centre / static_cast<float>(points.size());
  // Ascending atan2(dx, dy): from the bottom through the left side, i.e.
  // clockwise.
  std::stable_sort(points.begin(), points.end(), [&centre](const engine::Vector3& a, const engine::Vector3& b) {
    return std::atan2(a.x - centre.x, a.y - centre.y) < std::atan2(b.x - centre.x, b.y - centre.y);
  });
  ClipperLib::Path outline;
  outline.reserve(points.size());
  for (const engine::Vector3& p : points) outline.push_back(VectorEx::ToVector2i(p));
  _vertices = std::move(outline);
}

CarveBounds MeshCarver::GetBounds() {
  engine::Bounds bounds = VeskExtensions::GetBounds(&GetGameObject());
  bounds.SetSize(bounds.size() * scaleFactor);
  return {{bounds.min().x, bounds.min().y}, {bounds.max().x, bounds.max().y}};
}

engine::Mesh* MeshCarver::GetMesh() { return _mesh.Get(); }

}  // namespace vesk
