#pragma once
// A rectangle of a texture drawn as a 2D image (UI images, icons). The rect
// is in texture pixels; the pivot is normalised within the rect ((0.5, 0.5)
// the centre); pixelsPerUnit converts the rect to world units. An
// engine-owned asset; keep a Handle across frames. The texture is borrowed:
// a sprite whose texture was destroyed still has its rect and size.
//
// Thread: main thread only.

#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/Texture.h"

namespace engine {

class Sprite final : public Object {
 public:
  // The whole texture (a null texture gives an empty rect).
  explicit Sprite(Texture* texture, std::string name = "Sprite");
  Sprite(Texture* texture, const Rect& rect, const Vector2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
         std::string name = "Sprite");

  Texture* GetTexture() const { return _texture.Get(); }
  const Rect& GetRect() const { return _rect; }
  // Normalised pivot within the rect.
  const Vector2& Pivot() const { return _pivot; }
  float PixelsPerUnit() const { return _pixelsPerUnit; }
  // Size of the rect in world units.
  Vector2 WorldSize() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }

 private:
  Handle<Texture> _texture;
  Rect _rect;
  Vector2 _pivot{0.5f, 0.5f};
  float _pixelsPerUnit = 100.0f;
};

}  // namespace engine
