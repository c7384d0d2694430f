/*
 * Deforms a mesh on the CPU from the current pose of its bones. One skinning routine produces
 * positions and normals in the renderer's local space; baking copies them into another mesh along
 * with the source's remaining lists, and the bounds query moves them on into world space. Nothing
 * is cached, so each bake or bounds call skins every vertex again.
 */
#include "engine/rendering/SkinnedMeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

std::vector<Transform*> SkinnedMeshRenderer::Bones() const {
  std::vector<Transform*> result;
  result.reserve(_bones.size());
  for (const Handle<Transform>& bone : _bones) result.push_back(bone.Get());
  return result;
}

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) {
  _bones.assign(bones.begin(), bones.end());
}

// The shared mesh must exist, which both callers check first. The outputs start as plain copies of
// the mesh data, so each early exit or skipped vertex leaves the undeformed shape.
void SkinnedMeshRenderer::Deform(std::vector<Vector3>& positions, std::vector<Vector3>& normals) const {
  const Mesh* mesh = _mesh.Get();
  positions = mesh->Vertices();
  normals = mesh->Normals();
  const auto& weights = mesh->BoneWeights();
  const auto& bindposes = mesh->Bindposes();
  if (weights.size() != positions.size() || bindposes.empty() || _bones.empty()) return;

  // Per bone: mesh space at bind pose -> this renderer's local space now.
  const Matrix4x4 worldToLocal = GetTransform().WorldToLocalMatrix();
  std::vector<Matrix4x4> skin(_bones.size(), Matrix4x4::zero);
  std::vector<bool> valid(_bones.size(), false);
  // A bone without a matching bind pose, or whose transform is gone, stays invalid and is skipped
  // below, as its zero matrix would pull vertices towards the origin.
  for (std::size_t i = 0; i < _bones.size() && i < bindposes.size(); ++i) {
    if (const Transform* bone = _bones[i].Get()) {
      skin[i] = worldToLocal * bone->LocalToWorldMatrix() * bindposes[i];
      valid[i] = true;
    }
  }
  const bool hasNormals = normals.size() == positions.size();
  for (std::size_t v = 0; v < positions.size(); ++v) {
    const BoneWeight& w = weights[v];
    const int indices[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
    const float amounts[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
    Vector3 position = Vector3::zero;
    Vector3 normal = Vector3::zero;
    // Sums the weight actually applied. With weights 0.75 and 0.25, the second bone missing, and
    // the first moving x from 4 to 8, used is 0.75 and the result is 8 * 0.75 + 4 * 0.25 = 7.
    float used = 0.0f;
    for (int k = 0; k < 4; ++k) {
      if (amounts[k] == 0.0f || indices[k] < 0 || static_cast<std::size_t>(indices[k]) >= skin.size() ||
          !valid[static_cast<std::size_t>(indices[k])]) {
        continue;
      }
      const Matrix4x4& m = skin[static_cast<std::size_t>(indices[k])];
      position = position + m.MultiplyPoint3x4(positions[v]) * amounts[k];
      if (hasNormals) normal = normal + m.MultiplyVector(normals[v]) * amounts[k];
      used += amounts[k];
    }
    if (used == 0.0f) continue;
    // Weight left to missing bones keeps that share of the vertex in place.
    positions[v] = position + positions[v] * (1.0f - used);
    // Blending several directions changes the length, so the normal is brought back to unit
    // length.
    if (hasNormals) normals[v] = (normal + normals[v] * (1.0f - used)).normalized();
  }
}

void SkinnedMeshRenderer::BakeMesh(Mesh& mesh) const {
  const Mesh* source = _mesh.Get();
  if (source == nullptr) {
    mesh.Clear();
    return;
  }
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  Deform(positions, normals);
  mesh.Clear();
  mesh.SetVertices(std::move(positions));
  mesh.SetNormals(std::move(normals));
  mesh.SetUv(source->Uv());
  mesh.SetColors(source->Colors());
  // The sub-mesh count is set before the loop so that each index list has a slot to go into.
  mesh.SetSubMeshCount(source->SubMeshCount());
  for (int i = 0; i < source->SubMeshCount(); ++i) {
    mesh.SetIndices(source->GetIndices(i), source->GetTopology(i), i);
  }
}

Bounds SkinnedMeshRenderer::GetBounds() const {
  if (_mesh.Get() == nullptr) return Bounds(GetTransform().Position(), Vector3::zero);
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  Deform(positions, normals);
  if (positions.empty()) return Bounds(GetTransform().Position(), Vector3::zero);
  // Deform returns local positions, so each one still needs the renderer's own matrix. The box
  // starts as a point at the first vertex, which keeps the world origin out of it.
  const Matrix4x4 m = GetTransform().LocalToWorldMatrix();
  Bounds result(m.MultiplyPoint3x4(positions.front()), Vector3::zero);
  for (const Vector3& p : positions) result.Encapsulate(m.MultiplyPoint3x4(p));
  return result;
}

}  // namespace engine
