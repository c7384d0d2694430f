/*
 * Computes the world bounds of a sprite's quad and registers the renderer's fields after those of
 * the base class.
 */
#include "engine/rendering/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

Bounds SpriteRenderer::GetBounds() const {
  const Sprite* current = sprite.Get();
  if (current == nullptr) return Bounds(GetTransform().Position(), Vector3::zero);
  const Vector2 size = current->WorldSize();
  const Vector2 pivot = current->Pivot();
  // The pivot is a fraction of the rect: (0.5, 0.5) centres the quad.
  const Vector3 centre{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f};
  // A 2 x 1 unit sprite with pivot (0, 0) has local centre (1, 0.5), so its quad extends right and
  // up from the object.
  return WorldBoundsOf(Bounds(centre, Vector3{size.x, size.y, 0.0f}));
}

void SpriteRenderer::DeclareFields(FieldListBuilder& f) {
  Renderer::DeclareFields(f);
  f.Add("sprite", &SpriteRenderer::sprite);
  f.Add("color", &SpriteRenderer::color);
  f.Add("flipX", &SpriteRenderer::flipX);
  f.Add("flipY", &SpriteRenderer::flipY);
}

}  // namespace engine
