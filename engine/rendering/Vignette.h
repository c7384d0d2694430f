#pragma once
// Vignette: darkening toward the image's edges. colour, centre (viewport
// units), intensity (0..1) and smoothness (0.01..1).

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/VolumeComponent.h"

namespace engine {

class Vignette final : public VolumeComponent {
 public:
  VolumeParameter<Color> color{"color", Color::black};
  VolumeParameter<Vector2> center{"center", Vector2(0.5f, 0.5f)};
  VolumeParameter<float> intensity{"intensity", 0.0f, 0.0f, 1.0f};
  VolumeParameter<float> smoothness{"smoothness", 0.5f, 0.01f, 1.0f};

  std::vector<VolumeParameterBase*> Parameters() override { return {&color, &center, &intensity, &smoothness}; }
  std::unique_ptr<VolumeComponent> Clone() const override { return std::make_unique<Vignette>(*this); }
};

}  // namespace engine
