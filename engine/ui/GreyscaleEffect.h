#pragma once
// Draws the graphic in grey (or sepia, or negative) by `effectFactor` (0 the
// original colours, 1 the full effect). Mode None draws it unchanged.

#include "engine/ui/GreyscaleMode.h"
#include "engine/ui/MaterialEffect.h"

namespace engine {

class GreyscaleEffect final : public MaterialEffect {
 public:
  GreyscaleMode mode = GreyscaleMode::Greyscale;
  float effectFactor = 1.0f;

  static void DeclareFields(FieldListBuilder& f) {
    MaterialEffect::DeclareFields(f);
    f.Add("mode", &GreyscaleEffect::mode)
        .Names({{"None", 0}, {"Greyscale", 1}, {"Sepia", 2}, {"Negative", 3}});
    f.Add("effectFactor", &GreyscaleEffect::effectFactor);
  }
};

}  // namespace engine
