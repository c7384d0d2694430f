#pragma once
// An alpha stop of a Gradient; `time` is 0..1 along the gradient.

namespace engine {

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;

  constexpr GradientAlphaKey() = default;
  constexpr GradientAlphaKey(float alpha_, float time_) : alpha(alpha_), time(time_) {}
};

}  // namespace engine
