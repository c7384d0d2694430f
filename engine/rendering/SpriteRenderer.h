#pragma once
// Draws a sprite as a quad in the object's plane, tinted by its colour. The
// quad is the sprite's world size placed by its pivot; a sprite renderer has
// no mesh of its own for cameras to draw (the presenter draws the quad).
//
// Thread: main thread only.

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Sprite.h"

namespace engine {

class SpriteRenderer final : public Renderer {
 public:
  Handle<Sprite> sprite;
  Color color = Color::white;
  bool flipX = false;
  bool flipY = false;

  Sprite* GetSprite() const { return sprite.Get(); }
  void SetSprite(Sprite* value) { sprite = value; }
  const Color& GetColor() const { return color; }
  void SetColor(const Color& value) { color = value; }

  // The sprite's quad in world space; without a sprite, the empty box at the
  // object's position.
  Bounds GetBounds() const override;
  Mesh* RenderMesh() const override { return nullptr; }

  static void DeclareFields(FieldListBuilder& f);
};

}  // namespace engine
