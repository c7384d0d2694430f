/*
 * Cuts stored triangles with a plane and turns the resulting segments into one indexed line mesh.
 * The constructor copies the source triangles, so later changes to the source mesh do not show in
 * a cut. Both ClipAlongPlane forms end in ClipLocal, which moves the plane into local space, lets
 * each Triangle add its segments to `_edges`, then numbers the end points through IndexOf.
 */
#include "carving/SliceCutter.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshTopology.h"

namespace vesk {

std::size_t SliceCutter::PointHash::operator()(const engine::Vector3& p) const {
  const std::hash<float> h;
  // Adding 0.0f turns -0.0f into +0.0f. PointEqual finds the two equal, so they must hash alike or
  // one point would get two indices.
  return h(p.x + 0.0f) ^ (h(p.y + 0.0f) << 1) ^ (h(p.z + 0.0f) << 2);
}

SliceCutter::SliceCutter(engine::Transform* sourceTransform, engine::Mesh* sourceMesh) {
  // Made before the early returns, so a slicer without a source still has an empty mesh to return.
  _mesh = engine::Object::Create<engine::Mesh>("SliceCutterLines");
  if (sourceTransform == nullptr) return;
  if (sourceMesh == nullptr) {
    if (const auto* filter = sourceTransform->GetGameObject().GetComponent<engine::MeshFilter>()) {
      sourceMesh = filter->SharedMesh();
    }
  }
  if (sourceMesh == nullptr) return;
  _sourceTransform = sourceTransform;
  const std::vector<engine::Vector3>& vertices = sourceMesh->Vertices();
  const std::vector<int> indices = sourceMesh->Triangles();
  _triangles.reserve(indices.size() / 3);
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    _triangles.emplace_back(vertices[static_cast<std::size_t>(indices[i])],
                            vertices[static_cast<std::size_t>(indices[i + 1])],
                            vertices[static_cast<std::size_t>(indices[i + 2])]);
  }
}

engine::Mesh* SliceCutter::ClipAlongPlane(const engine::Vector3& planeForward, const engine::Vector3& planePosition,
                                          bool onlyClipLine) {
  return ClipAlongPlane(engine::Plane(planeForward, planePosition), onlyClipLine);
}

engine::Mesh* SliceCutter::ClipAlongPlane(const engine::Plane& worldPlane, bool onlyClipLine) {
  // A plane satisfies dot(normal, p) + distance = 0, so for a unit normal the point normal *
  // -distance lies on it: normal (0, 0, 1) with distance -3 gives (0, 0, 3).
  return ClipLocal(engine::Plane(worldPlane.normal, worldPlane.normal * -worldPlane.distance), onlyClipLine);
}

int SliceCutter::IndexOf(const engine::Vector3& point) {
  const auto found = _vertIndex.find(point);
  if (found != _vertIndex.end()) return found->second;
  const int index = static_cast<int>(_lineVerts.size());
  _lineVerts.push_back(point);
  _vertIndex.emplace(point, index);
  return index;
}

engine::Mesh* SliceCutter::ClipLocal(const engine::Plane& plane, bool onlyClipLine) {
  engine::Mesh* mesh = _mesh.Get();
  _edges.Clear();
  _lineVerts.clear();
  _vertIndex.clear();
  const engine::Transform* source = _sourceTransform.Get();
  if (source != nullptr) {
    // Rotation only for the normal; the point goes through the full inverse.
    const engine::Vector3 normal = source->InverseTransformDirection(plane.normal);
    const engine::Vector3 point = source->InverseTransformPoint(plane.normal * -plane.distance);
    const engine::Plane local(normal, point);
    for (const Triangle& triangle : _triangles) triangle.Clip(local, _edges, onlyClipLine);
  }

  // The array is refilled only when the edge count changes; the loop below overwrites every slot
  // anyway.
  if (_lineIndices.size() != 2 * _edges.Count()) _lineIndices.assign(2 * _edges.Count(), 0);
  std::size_t next = 0;
  for (const Edge& edge : _edges) {
    _lineIndices[next++] = IndexOf(edge.P0);
    _lineIndices[next++] = IndexOf(edge.P1);
  }
  if (mesh == nullptr) return nullptr;
  // The old indices go first, as they may point past the end of a shorter new vertex list.
  mesh->Clear();
  mesh->SetVertices(_lineVerts);
  mesh->SetIndices(_lineIndices, engine::MeshTopology::Lines, 0);
  return mesh;
}

engine::Mesh* SliceCutter::Mesh() const { return _mesh.Get(); }

}  // namespace vesk
