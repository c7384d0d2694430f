/*
 * Lets an image take part in layout through its sprite. Replacing the sprite dirties the layout
 * because the preferred size is read from the sprite's rectangle, while the fill amount has no
 * bearing on that size and leaves the layout alone.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine {

void Image::DeclareFields(FieldListBuilder& f) {
  Graphic::DeclareFields(f);
  f.Add("sprite", &Image::_sprite);
  f.Add("type", &Image::type).Names({{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}});
  f.Add("fillMethod", &Image::fillMethod)
      .Names({{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
  f.Add("fillAmount", &Image::_fillAmount);
  f.Add("fillOrigin", &Image::fillOrigin);
  f.Add("fillClockwise", &Image::fillClockwise);
  f.Add("preserveAspect", &Image::preserveAspect);
}

void Image::SetSprite(Sprite* sprite) {
  if (_sprite.Get() == sprite) return;
  _sprite = Handle<Sprite>(sprite);
  SetLayoutDirty();
}

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

// Divides the sprite's pixels by its density relative to the canvas: 300 pixels at 200 per unit
// under a reference of 100 give a ratio of 2, so 150. No sprite or an unknown axis gives 0.
float Image::PreferredSize(int axis) const {
  const Sprite* sprite = GetSprite();
  if (sprite == nullptr || (axis != 0 && axis != 1)) return 0.0f;
  const Canvas* canvas = GetCanvas();
  const float reference = canvas ? canvas->referencePixelsPerUnit : 100.0f;
  const float pixelsPerUnit = sprite->PixelsPerUnit() > 0.0f ? sprite->PixelsPerUnit() / reference : 1.0f;
  const float size = axis == 0 ? sprite->GetRect().width : sprite->GetRect().height;
  return pixelsPerUnit > 0.0f ? size / pixelsPerUnit : size;
}

}  // namespace engine
