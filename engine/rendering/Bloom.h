#pragma once
// Bloom: bright parts of the image glow. threshold (brightness where the
// glow starts, >= 0), intensity (>= 0), scatter (spread, 0..1), dirt
// intensity (>= 0) and tint.

#include "engine/math/Color.h"
#include "engine/rendering/VolumeComponent.h"

namespace engine {

class Bloom final : public VolumeComponent {
 public:
  VolumeParameter<float> threshold{"threshold", 1.0f, 0.0f, std::numeric_limits<float>::infinity()};
  VolumeParameter<float> intensity{"intensity", 0.0f, 0.0f, std::numeric_limits<float>::infinity()};
  VolumeParameter<float> scatter{"scatter", 0.5f, 0.0f, 1.0f};
  VolumeParameter<float> dirtIntensity{"dirtIntensity", 0.0f, 0.0f, std::numeric_limits<float>::infinity()};
  VolumeParameter<Color> tint{"tint", Color::white};

  std::vector<VolumeParameterBase*> Parameters() override {
    return {&threshold, &intensity, &scatter, &dirtIntensity, &tint};
  }
  std::unique_ptr<VolumeComponent> Clone() const override { return std::make_unique<Bloom>(*this); }
};

}  // namespace engine
