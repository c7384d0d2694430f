#pragma once
// Cuts a triangle mesh with a plane and returns the result as a line mesh
// (pairs of indices into distinct points, in the source's local space):
// only the cross-section outline, or with it every triangle edge on the
// kept (non-positive) side of the plane. The source triangles are taken
// once at construction, so one slicer can be cut again with other planes;
// every cut rebuilds the same line mesh in place.
//
// A slicer made without a source transform or mesh holds no triangles; its
// cuts return the empty line mesh.
//
// Thread: main thread only.

#include <unordered_map>
#include <vector>

#include "carving/EdgeSet.h"
#include "carving/Triangle.h"
#include "engine/core/Handle.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
class Transform;
}  // namespace engine

namespace vesk {

class SliceCutter {
 public:
  // A null `sourceMesh` is taken from the source's mesh filter.
  SliceCutter(engine::Transform* sourceTransform, engine::Mesh* sourceMesh);

  // The world plane with normal `planeForward` through `planePosition`.
  engine::Mesh* ClipAlongPlane(const engine::Vector3& planeForward, const engine::Vector3& planePosition,
                               bool onlyClipLine);
  engine::Mesh* ClipAlongPlane(const engine::Plane& worldPlane, bool onlyClipLine);
  // The cut itself; takes a world plane into the source's local space.
  engine::Mesh* ClipLocal(const engine::Plane& plane, bool onlyClipLine);

  // The line mesh every cut returns (engine-owned, made with the slicer).
  engine::Mesh* Mesh() const;
  const std::vector<Triangle>& Triangles() const { return _triangles; }
  const EdgeSet& Edges() const { return _edges; }
  const std::vector<engine::Vector3>& LineVertices() const { return _lineVerts; }

 private:
  struct PointHash {
    std::size_t operator()(const engine::Vector3& p) const;
  };
  struct PointEqual {
    bool operator()(const engine::Vector3& a, const engine::Vector3& b) const {
      return a.x == b.x && a.y == b.y && a.z == b.z;
    }
  };
  int IndexOf(const engine::Vector3& point);

  engine::Handle<engine::Transform> _sourceTransform;
  std::vector<Triangle> _triangles;
  EdgeSet _edges;
  engine::Handle<engine::Mesh> _mesh;
  std::vector<engine::Vector3> _lineVerts;
  std::vector<int> _lineIndices;
  std::unordered_map<engine::Vector3, int, PointHash, PointEqual> _vertIndex;
};

}  // namespace vesk
