#pragma once
// Draws a mesh deformed by a hierarchy of bone transforms (linear blend
// skinning: each vertex moves with up to four weighted bones, each through
// its bind pose). BakeMesh writes the current deformed shape into a mesh in
// this renderer's local space, which is how static copies of a posed body
// are made.
//
// Bones are borrowed transforms (by handle); a missing bone leaves the
// vertices it weighs unmoved by it. A mesh without bone weights, bind poses
// or bones bakes as itself.
//
// Thread: main thread only.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/Renderer.h"

namespace engine {

class SkinnedMeshRenderer final : public Renderer {
 public:
  Mesh* SharedMesh() const { return _mesh.Get(); }
  void SetSharedMesh(Mesh* mesh) { _mesh = Handle<Mesh>(mesh); }
  std::vector<Transform*> Bones() const;
  void SetBones(const std::vector<Transform*>& bones);
  Transform* RootBone() const { return _rootBone.Get(); }
  void SetRootBone(Transform* bone) { _rootBone = Handle<Transform>(bone); }

  // Replaces `mesh`'s data with the deformed shape (vertices and normals in
  // this renderer's local space, the other lists and sub-meshes copied) and
  // recalculates its bounds. No shared mesh: `mesh` is cleared.
  void BakeMesh(Mesh& mesh) const;

  // World bounds of the deformed shape.
  Bounds GetBounds() const override;
  Mesh* RenderMesh() const override { return SharedMesh(); }

  static void DeclareFields(FieldListBuilder& f) {
    Renderer::DeclareFields(f);
    f.Add("sharedMesh", &SkinnedMeshRenderer::_mesh);
    f.Add("bones", &SkinnedMeshRenderer::_bones);
    f.Add("rootBone", &SkinnedMeshRenderer::_rootBone);
  }

 private:
  // Deformed positions and normals in local space.
  void Deform(std::vector<Vector3>& positions, std::vector<Vector3>& normals) const;

  Handle<Mesh> _mesh;
  std::vector<Handle<Transform>> _bones;
  Handle<Transform> _rootBone;
};

}  // namespace engine
