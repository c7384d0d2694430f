/*
 * Builds sprites; the texture-only constructor derives a full-size rect and delegates to the
 * other, which checks the scale.
 */
#include "engine/rendering/Sprite.h"

#include "engine/core/Log.h"

namespace engine {

Sprite::Sprite(Texture* texture, std::string name)
    : Sprite(texture,
             texture ? Rect(0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()))
                     : Rect(),
             {0.5f, 0.5f}, 100.0f, std::move(name)) {}

Sprite::Sprite(Texture* texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit, std::string name)
    : Object(std::move(name)), _texture(texture), _rect(rect), _pivot(pivot), _pixelsPerUnit(pixelsPerUnit) {
  // Written as a negated comparison so that NaN is refused along with zero and negatives.
  if (!(_pixelsPerUnit > 0.0f)) {
    Log::Error("Sprite pixelsPerUnit must be positive", this);
    _pixelsPerUnit = 100.0f;
  }
}

}  // namespace engine
