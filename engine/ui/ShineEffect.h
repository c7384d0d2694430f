#pragma once
// A bright band swept across the graphic: `location` 0..1 along the sweep,
// `width` and `softness` as fractions of the graphic, `brightness` 0..1 and
// `rotation` of the band in degrees.

#include "engine/ui/MaterialEffect.h"

namespace engine {

class ShineEffect final : public MaterialEffect {
 public:
  float location = 0.5f;
  float width = 0.25f;
  float softness = 1.0f;
  float brightness = 1.0f;
  float rotation = 0.0f;

  static void DeclareFields(FieldListBuilder& f) {
    MaterialEffect::DeclareFields(f);
    f.Add("location", &ShineEffect::location);
    f.Add("width", &ShineEffect::width);
    f.Add("softness", &ShineEffect::softness);
    f.Add("brightness", &ShineEffect::brightness);
    f.Add("rotation", &ShineEffect::rotation);
  }
};

}  // namespace engine
