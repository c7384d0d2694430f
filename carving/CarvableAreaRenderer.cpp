/*
 * Paints carve brushes into a mask texture, making the texture and the brush material when they
 * are first needed. A draw fetches both, binds the mask as the active render target, hands the
 * area's origin and size to the material, draws the mesh once for each of two passes and puts the
 * earlier target back. The mask lasts between draws, so cuts and fills build up in it in call
 * order.
 */
#include "carving/CarvableAreaRenderer.h"

#include "carving/CarvingShaders.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/rendering/Graphics.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/Shader.h"

namespace vesk {

void CarvableAreaRenderer::DeclareFields(engine::FieldListBuilder& f) {
  engine::Behaviour::DeclareFields(f);
  f.Add("outlineStrength", &CarvableAreaRenderer::outlineStrength);
}

engine::Material* CarvableAreaRenderer::BrushMaterial() const { return _carvableMaterial.Get(); }

engine::RenderTexture* CarvableAreaRenderer::GetRenderTexture() {
  if (engine::RenderTexture* existing = _renderTexture.Get()) return existing;
  auto* texture = engine::Object::Create<engine::RenderTexture>(kMaskSize, kMaskSize, 0, "CarvableMask");
  _renderTexture = engine::Handle<engine::RenderTexture>(texture);
  // Clearing acts on the bound target, so the new mask is bound for it; the earlier target goes
  // back afterwards so that a caller's own drawing is not redirected.
  engine::RenderTexture* previous = engine::RenderTexture::Active();
  engine::RenderTexture::SetActive(texture);
  texture->Clear(false, true, engine::Color::white);
  engine::RenderTexture::SetActive(previous);
  return texture;
}

void CarvableAreaRenderer::SpawnBrushMaterial() {
  engine::Shader* shader = engine::Shader::Find(CarvingShaders::kBrushShader);
  if (shader == nullptr) {
    engine::Log::Warning("Can't find CarvableBrush shader!", this);
    return;
  }
  auto* material = engine::Object::Create<engine::Material>(shader, "CarvableBrush");
  // The strength is copied here once, so a later change to outlineStrength does not reach a
  // material that already exists.
  material->SetFloat("_OutlineStrength", outlineStrength);
  _carvableMaterial = engine::Handle<engine::Material>(material);
}

void CarvableAreaRenderer::DrawBrushInTrunkSpace(engine::Mesh* mesh, const engine::Vector2& offset,
                                                 const engine::Vector2& trunkSize, CarveType clipType) {
  // While the shader is missing, each draw tries again and warns again, so a shader registered
  // later is picked up by the next draw.
  if (_carvableMaterial.Get() == nullptr) SpawnBrushMaterial();
  engine::Material* material = _carvableMaterial.Get();
  engine::RenderTexture* mask = GetRenderTexture();
  if (material == nullptr || mask == nullptr || mesh == nullptr) return;

  engine::RenderTexture* previous = engine::RenderTexture::Active();
  engine::RenderTexture::SetActive(mask);
  material->SetVector("_ScaleOffset", engine::Vector4(offset.x, offset.y, trunkSize.x, trunkSize.y));
  const int firstPass = clipType == CarveType::Substract ? 0 : 2;
  material->SetPass(firstPass);
  engine::Graphics::DrawMeshNow(mesh, engine::Matrix4x4::identity);
  material->SetPass(firstPass + 1);
  engine::Graphics::DrawMeshNow(mesh, engine::Matrix4x4::identity);
  engine::RenderTexture::SetActive(previous);
}

void CarvableAreaRenderer::OnRemoved() {
  if (engine::RenderTexture* texture = _renderTexture.Get()) {
    texture->Release();
    engine::Object::Destroy(texture);
  }
  // With the handle emptied, a later GetRenderTexture call starts over with a white mask.
  _renderTexture = {};
}

}  // namespace vesk
