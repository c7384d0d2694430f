/*
 * Finds what to draw through the MeshFilter on the same object, looked up anew on each call, so a
 * swapped filter mesh shows up without further notice.
 */
#include "engine/rendering/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/rendering/MeshFilter.h"

namespace engine {

Mesh* MeshRenderer::RenderMesh() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  return filter ? filter->SharedMesh() : nullptr;
}

Bounds MeshRenderer::GetBounds() const {
  const Mesh* mesh = RenderMesh();
  if (mesh == nullptr) return Bounds(GetTransform().Position(), Vector3::zero);
  return WorldBoundsOf(mesh->GetBounds());
}

}  // namespace engine
