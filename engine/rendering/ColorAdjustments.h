#pragma once
// Colour adjustments of the final image: post exposure (EV), contrast
// (-100..100), colour filter (multiplied in), hue shift (degrees,
// -180..180) and saturation (-100..100).

#include "engine/math/Color.h"
#include "engine/rendering/VolumeComponent.h"

namespace engine {

class ColorAdjustments final : public VolumeComponent {
 public:
  VolumeParameter<float> postExposure{"postExposure", 0.0f};
  VolumeParameter<float> contrast{"contrast", 0.0f, -100.0f, 100.0f};
  VolumeParameter<Color> colorFilter{"colorFilter", Color::white};
  VolumeParameter<float> hueShift{"hueShift", 0.0f, -180.0f, 180.0f};
  VolumeParameter<float> saturation{"saturation", 0.0f, -100.0f, 100.0f};

  std::vector<VolumeParameterBase*> Parameters() override {
    return {&postExposure, &contrast, &colorFilter, &hueShift, &saturation};
  }
  std::unique_ptr<VolumeComponent> Clone() const override { return std::make_unique<ColorAdjustments>(*this); }
};

}  // namespace engine
