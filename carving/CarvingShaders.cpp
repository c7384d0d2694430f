/*
 * Registers the face shader and the brush shader, then gives the brush a CPU program that maps
 * world points onto the mask and picks the colour each pass writes.
 */
#include "carving/CarvingShaders.h"

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"

namespace vesk {

void CarvingShaders::Register() {
  using engine::ShaderProperty;
  using engine::ShaderPropertyType;
  engine::Shader::Register(kFaceShader,
                           {ShaderProperty{"_CarvableMaskTexture", ShaderPropertyType::Texture},
                            ShaderProperty{"_BaseColor", ShaderPropertyType::Color, engine::Vector4(1, 1, 1, 1)}},
                           1);
  engine::Shader* brush =
      engine::Shader::Register(kBrushShader,
                               {ShaderProperty{"_ScaleOffset", ShaderPropertyType::Vector, engine::Vector4(0, 0, 1, 1)},
                                ShaderProperty{"_OutlineStrength", ShaderPropertyType::Float, {}, 0.01f}},
                               4);
  engine::ShaderCpuProgram program;
  program.toViewport = [](const engine::Material& material, const engine::Vector3& world) {
    const engine::Vector4 so = material.GetVector("_ScaleOffset");
    // A zero-sized area maps nothing onto the mask.
    if (so.z == 0.0f || so.w == 0.0f) return engine::Vector2(-1.0f, -1.0f);
    // With _ScaleOffset (2, 3, 4, 2), the world point (4, 4) lands at (0.5, 0.5), the middle of
    // the mask; points outside the area fall outside 0..1.
    return engine::Vector2((world.x - so.x) / so.z, (world.y - so.y) / so.w);
  };
  // The cut and fill colours ignore what the mask held, so painting the same brush twice changes
  // nothing more; a pass outside 0 to 3 keeps the destination.
  program.shade = [](const engine::Material&, int pass, const engine::Color& destination) {
    if (pass == 0 || pass == 1) return engine::Color(0, 0, 0, 1);
    if (pass == 2 || pass == 3) return engine::Color(1, 1, 1, 1);
    return destination;
  };
  brush->SetCpuProgram(std::move(program));
}

}  // namespace vesk
