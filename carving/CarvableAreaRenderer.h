#pragma once
// Paints the brushes of an area's carves into the area's mask texture (1024
// x 1024, no depth, white = material left), which the face material reads.
// Painting draws the brush mesh with the brush material; no pixel is read
// or written on the CPU side here. Lives on the area's object; owns the
// mask and the brush material and releases the mask when removed.
//
// Thread: main thread only.

#include "carving/CarveType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"

namespace engine {
class Material;
class Mesh;
class RenderTexture;
}  // namespace engine

namespace vesk {

class CarvableAreaRenderer : public engine::Behaviour {
 public:
  static constexpr int kMaskSize = 1024;

  // Passed to the brush material as "_OutlineStrength" when it is made.
  float outlineStrength = 0.01f;

  static void DeclareFields(engine::FieldListBuilder& f);

  // The mask, made (and cleared to white) on the first call.
  engine::RenderTexture* GetRenderTexture();
  // Makes the brush material on "Unlit/CarvableBrush"; a missing shader
  // warns "Can't find CarvableBrush shader!" and leaves it missing.
  void SpawnBrushMaterial();
  // Draws `mesh` (world coordinates) into the mask: `offset` is the area's
  // origin and `trunkSize` its width and height. Passes 0 and 1 for a cut,
  // 2 and 3 for a fill. Nothing without a brush material or a mesh.
  void DrawBrushInTrunkSpace(engine::Mesh* mesh, const engine::Vector2& offset, const engine::Vector2& trunkSize,
                             CarveType clipType);

  engine::Material* BrushMaterial() const;

 protected:
  void OnRemoved() override;

 private:
  engine::Handle<engine::Material> _carvableMaterial;
  engine::Handle<engine::RenderTexture> _renderTexture;
};

}  // namespace vesk
