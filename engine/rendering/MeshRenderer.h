#pragma once
// Draws the mesh of the MeshFilter on the same object with its materials
// (material i draws sub-mesh i; extra materials draw the last sub-mesh).
//
// Thread: main thread only.

#include "engine/rendering/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
 public:
  // The filter's mesh bounds in world space; without a mesh, the empty box
  // at the object's position.
  Bounds GetBounds() const override;
  Mesh* RenderMesh() const override;

  static void DeclareFields(FieldListBuilder& f) { Renderer::DeclareFields(f); }
};

}  // namespace engine
