/*
 * Holds vertex data and indexed sub-meshes, and checks new data before it replaces the old.
 * Vertices come first: per-vertex lists are compared with the current vertex count, and indices
 * are tested against it. A refused call logs an error and leaves the mesh unchanged, while an
 * accepted change raises _version. Normals can be derived from the triangles once vertices and
 * indices are in place.
 */
#include "engine/rendering/Mesh.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

Mesh::Mesh(std::string name) : Object(std::move(name)) {}

// Fields are assigned directly, so nothing is checked again and the source's bounds are taken as
// they are. The version is not carried over.
Mesh* Mesh::Copy(const Mesh& source) {
  Mesh* copy = Object::Create<Mesh>(source.Name());
  copy->_vertices = source._vertices;
  copy->_normals = source._normals;
  copy->_uv = source._uv;
  copy->_colors = source._colors;
  copy->_boneWeights = source._boneWeights;
  copy->_bindposes = source._bindposes;
  copy->_subMeshes = source._subMeshes;
  copy->_bounds = source._bounds;
  copy->_dynamic = source._dynamic;
  return copy;
}

void Mesh::Clear() {
  _vertices.clear();
  _normals.clear();
  _uv.clear();
  _colors.clear();
  _boneWeights.clear();
  _bindposes.clear();
  // One empty sub-mesh remains, so index 0 is valid right after a Clear.
  _subMeshes.assign(1, SubMesh{});
  _bounds = Bounds();
  ++_version;
}

// Refreshes the bounds but leaves normals, colours, indices and the rest alone; after a change of
// vertex count, the caller must set those again.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
  _vertices = std::move(vertices);
  RecalculateBounds();
  ++_version;
}

// With 4 vertices, a list of 4 or 0 entries passes and one of 3 is refused. Empty is allowed
// because it removes the attribute.
template <class T>
bool Mesh::CheckPerVertex(const std::vector<T>& list, const char* what) const {
  if (!list.empty() && list.size() != _vertices.size()) {
    Log::Error(std::string("Mesh: ") + what + " must have one entry per vertex", this);
    return false;
  }
  return true;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  if (!CheckPerVertex(normals, "normals")) return;
  _normals = std::move(normals);
  ++_version;
}
void Mesh::SetUv(std::vector<Vector2> uv) {
  if (!CheckPerVertex(uv, "uv")) return;
  _uv = std::move(uv);
  ++_version;
}
void Mesh::SetColors(std::vector<Color> colors) {
  if (!CheckPerVertex(colors, "colors")) return;
  _colors = std::move(colors);
  ++_version;
}
void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
  if (!CheckPerVertex(weights, "boneWeights")) return;
  _boneWeights = std::move(weights);
  ++_version;
}

void Mesh::SetSubMeshCount(int count) {
  if (count < 1) count = 1;
  // Shrinking discards the last sub-meshes with their indices; growing appends empty ones.
  _subMeshes.resize(static_cast<std::size_t>(count));
  ++_version;
}

bool Mesh::CheckSubMesh(int subMesh) const {
  if (subMesh < 0 || subMesh >= SubMeshCount()) {
    Log::Error("Mesh: sub-mesh index out of range", this);
    return false;
  }
  return true;
}

// Joins triangle sub-meshes in order and skips the others, so positions in the result do not show
// where a sub-mesh begins.
std::vector<int> Mesh::Triangles() const {
  std::vector<int> result;
  for (const SubMesh& sub : _subMeshes) {
    if (sub.topology == MeshTopology::Triangles) result.insert(result.end(), sub.indices.begin(), sub.indices.end());
  }
  return result;
}

bool Mesh::SetTriangles(const std::vector<int>& triangles, int subMesh) {
  return SetIndices(triangles, MeshTopology::Triangles, subMesh);
}

const std::vector<int>& Mesh::GetIndices(int subMesh) const {
  // The result is a reference, so a bad index needs a list that outlives the call. Unlike
  // SetIndices, this logs nothing.
  static const std::vector<int> kNone;
  if (subMesh < 0 || subMesh >= SubMeshCount()) return kNone;
  return _subMeshes[static_cast<std::size_t>(subMesh)].indices;
}

MeshTopology Mesh::GetTopology(int subMesh) const {
  if (subMesh < 0 || subMesh >= SubMeshCount()) return MeshTopology::Triangles;
  return _subMeshes[static_cast<std::size_t>(subMesh)].topology;
}

bool Mesh::SetIndices(const std::vector<int>& indices, MeshTopology topology, int subMesh) {
  if (!CheckSubMesh(subMesh)) return false;
  // Every topology other than Triangles is checked as pairs. Seven triangle indices leave a
  // remainder of 1 and are refused.
  const std::size_t per = topology == MeshTopology::Triangles ? 3 : 2;
  if (indices.size() % per != 0) {
    Log::Error(topology == MeshTopology::Triangles ? "Mesh: triangle indices must come in threes"
                                                   : "Mesh: line indices must come in pairs",
               this);
    return false;
  }
  // All indices are checked before anything is stored, so one bad index cannot leave the sub-mesh
  // half changed.
  for (int index : indices) {
    if (index < 0 || index >= VertexCount()) {
      Log::Error("Mesh: an index refers to a vertex that does not exist", this);
      return false;
    }
  }
  SubMesh& sub = _subMeshes[static_cast<std::size_t>(subMesh)];
  sub.topology = topology;
  sub.indices = indices;
  ++_version;
  return true;
}

void Mesh::RecalculateBounds() {
  if (_vertices.empty()) {
    _bounds = Bounds();
    return;
  }
  // Starting from a real vertex keeps the origin out: x values 5 and 7 give 5 to 7, not 0 to 7.
  Vector3 min = _vertices.front();
  Vector3 max = _vertices.front();
  for (const Vector3& v : _vertices) {
    min = Vector3::Min(min, v);
    max = Vector3::Max(max, v);
  }
  _bounds.SetMinMax(min, max);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> normals(_vertices.size(), Vector3::zero);
  for (const SubMesh& sub : _subMeshes) {
    if (sub.topology != MeshTopology::Triangles) continue;
    for (std::size_t i = 0; i + 2 < sub.indices.size(); i += 3) {
      const auto a = static_cast<std::size_t>(sub.indices[i]);
      const auto b = static_cast<std::size_t>(sub.indices[i + 1]);
      const auto c = static_cast<std::size_t>(sub.indices[i + 2]);
      // Checked again because SetVertices may have shortened the list since the indices were
      // accepted.
      if (a >= _vertices.size() || b >= _vertices.size() || c >= _vertices.size()) continue;
      // Left unnormalised on purpose of weighting: the length is twice the triangle's area, so
      // larger faces count more. Right-angled legs of 1 give length 1, legs of 2 give 4. Swapping
      // two corners flips the direction.
      const Vector3 face = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
      normals[a] = normals[a] + face;
      normals[b] = normals[b] + face;
      normals[c] = normals[c] + face;
    }
  }
  for (Vector3& n : normals) n = n.normalized();
  _normals = std::move(normals);
  ++_version;
}

}  // namespace engine
