#pragma once
// A colour stop of a Gradient; `time` is 0..1 along the gradient. The
// colour's alpha is ignored (alpha has its own keys).

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
  Color color;
  float time = 0.0f;

  constexpr GradientColorKey() = default;
  constexpr GradientColorKey(const Color& color_, float time_) : color(color_), time(time_) {}
};

}  // namespace engine
