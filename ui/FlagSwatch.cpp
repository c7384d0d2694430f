/*
 * Paints a swatch's colour stripes pixel by pixel into a new texture and wraps it in a sprite.
 */
#include "ui/FlagSwatch.h"

#include "engine/core/Object.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/Texture2D.h"

namespace vesk {

void FlagSwatch::DeclareFields(engine::FieldListBuilder& f) {
  f.Add("country", &FlagSwatch::country);
  f.Add("name", &FlagSwatch::name);
  f.Add("colors", &FlagSwatch::colors);
  f.Add("stacked", &FlagSwatch::stacked);
}

engine::Sprite* FlagSwatch::MakeSprite() const {
  if (colors.empty() || colors.size() > kMaxStripes) return nullptr;
  const int stripes = static_cast<int>(colors.size());
  // Two side-by-side stripes give 8 x 12 pixels, two stacked ones 12 x 8.
  const int width = stacked ? kFlagPixels : stripes * kStripePixels;
  const int height = stacked ? stripes * kStripePixels : kFlagPixels;
  auto* texture = engine::Object::Create<engine::Texture2D>(width, height, name);
  // For two stacked stripes the height is 8: row 7 gives (8 - 1 - 7) / 4 = 0, the first colour,
  // and row 0 gives 7 / 4 = 1, the second.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Rows count from the bottom; the first stacked stripe is the top one.
      const int stripe = stacked ? (height - 1 - y) / kStripePixels : x / kStripePixels;
      texture->SetPixel(x, y, colors[static_cast<std::size_t>(stripe)]);
    }
  }
  texture->Apply();
  return engine::Object::Create<engine::Sprite>(texture, name);
}

}  // namespace vesk
