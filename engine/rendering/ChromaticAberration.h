#pragma once
// Chromatic aberration: colour fringes toward the image's edges; intensity
// 0..1.

#include "engine/rendering/VolumeComponent.h"

namespace engine {

class ChromaticAberration final : public VolumeComponent {
 public:
  VolumeParameter<float> intensity{"intensity", 0.0f, 0.0f, 1.0f};

  std::vector<VolumeParameterBase*> Parameters() override { return {&intensity}; }
  std::unique_ptr<VolumeComponent> Clone() const override { return std::make_unique<ChromaticAberration>(*this); }
};

}  // namespace engine
