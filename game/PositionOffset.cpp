/*
 * Scrolls a texture by recomputing its offset from total elapsed time each frame instead of adding
 * steps, so uneven frames cause no drift: 10 seconds at speed 0.1 give (-1, 0).
 */
#include "game/PositionOffset.h"

#include "engine/core/Time.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"

namespace vesk {

void PositionOffset::Update() {
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (renderer == nullptr) return;
  engine::Material* material = renderer->GetMaterial();
  if (material == nullptr) return;
  const auto seconds = static_cast<float>(engine::Time::Current().RealtimeSinceStartup());
  material->SetMainTextureOffset(engine::Vector2(-1, 0) * seconds * speed);
}

}  // namespace vesk
