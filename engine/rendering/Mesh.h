#pragma once
// Geometry: vertex positions with optional normals, texture coordinates,
// colours and bone weights (each list empty or one entry per vertex), and
// sub-meshes of indices read as triangles or lines. Bounds are in the mesh's
// own space; setting vertices recalculates them, as RecalculateBounds does.
//
// Index lists are checked when set: an index past the vertex count ("Mesh:
// an index refers to a vertex that does not exist"), or a count that does not
// fit the topology ("Mesh: triangle indices must come in threes", "Mesh: line
// indices must come in pairs"), is refused with that error and the sub-mesh
// keeps its old indices. Per-vertex lists of the wrong length are refused the
// same way ("Mesh: <list> must have one entry per vertex").
//
// Meshes are engine-owned assets (Object::Create<Mesh>(), or Copy); keep a
// Handle across frames. Thread: main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/BoneWeight.h"
#include "engine/rendering/MeshTopology.h"

namespace engine {

class Mesh final : public Object {
 public:
  explicit Mesh(std::string name = "Mesh");
  // An engine-owned copy of `source` with the same name and data.
  static Mesh* Copy(const Mesh& source);

  // Empties every list and sub-mesh (one empty triangle sub-mesh remains)
  // and the bounds. The dynamic flag stays.
  void Clear();

  const std::vector<Vector3>& Vertices() const { return _vertices; }
  // Replaces the positions and recalculates the bounds. Per-vertex lists of
  // another length and indices past the new count stay until replaced; the
  // presenter draws only consistent meshes.
  void SetVertices(std::vector<Vector3> vertices);
  int VertexCount() const { return static_cast<int>(_vertices.size()); }

  const std::vector<Vector3>& Normals() const { return _normals; }
  void SetNormals(std::vector<Vector3> normals);
  const std::vector<Vector2>& Uv() const { return _uv; }
  void SetUv(std::vector<Vector2> uv);
  const std::vector<Color>& Colors() const { return _colors; }
  void SetColors(std::vector<Color> colors);
  const std::vector<BoneWeight>& BoneWeights() const { return _boneWeights; }
  void SetBoneWeights(std::vector<BoneWeight> weights);
  // One matrix per bone: mesh space to the bone's space at the bind pose.
  const std::vector<Matrix4x4>& Bindposes() const { return _bindposes; }
  void SetBindposes(std::vector<Matrix4x4> bindposes) { _bindposes = std::move(bindposes); }

  int SubMeshCount() const { return static_cast<int>(_subMeshes.size()); }
  // At least 1; new sub-meshes are empty triangle lists.
  void SetSubMeshCount(int count);
  // The indices of every triangle sub-mesh, in sub-mesh order.
  std::vector<int> Triangles() const;
  bool SetTriangles(const std::vector<int>& triangles, int subMesh = 0);
  const std::vector<int>& GetIndices(int subMesh = 0) const;
  MeshTopology GetTopology(int subMesh = 0) const;
  bool SetIndices(const std::vector<int>& indices, MeshTopology topology, int subMesh = 0);

  const Bounds& GetBounds() const { return _bounds; }
  void SetBounds(const Bounds& bounds) { _bounds = bounds; }
  void RecalculateBounds();
  // Averages the face normals around each vertex.
  void RecalculateNormals();

  // A hint that the mesh changes often (the presenter streams it).
  bool IsDynamic() const { return _dynamic; }
  void MarkDynamic() { _dynamic = true; }

  // Rises on every change; the presenter re-uploads when it moved.
  std::uint64_t Version() const { return _version; }

 private:
  struct SubMesh {
    MeshTopology topology = MeshTopology::Triangles;
    std::vector<int> indices;
  };
  bool CheckSubMesh(int subMesh) const;
  template <class T>
  bool CheckPerVertex(const std::vector<T>& list, const char* what) const;

  std::vector<Vector3> _vertices;
  std::vector<Vector3> _normals;
  std::vector<Vector2> _uv;
  std::vector<Color> _colors;
  std::vector<BoneWeight> _boneWeights;
  std::vector<Matrix4x4> _bindposes;
  std::vector<SubMesh> _subMeshes{1};
  Bounds _bounds;
  bool _dynamic = false;
  std::uint64_t _version = 0;
};

}  // namespace engine
