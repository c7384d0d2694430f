#pragma once
// The values of the cheap post passes for one frame, blended from the
// post-processing volumes. Main thread only.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

// The blended values of the post passes (neutral by default).
struct PostSettings {
  float postExposure = 0.0f;  // EV
  float contrast = 0.0f;      // -100..100
  Color colorFilter = Color::white;
  float hueShift = 0.0f;      // degrees
  float saturation = 0.0f;    // -100..100
  Color vignetteColor = Color::black;
  Vector2 vignetteCenter{0.5f, 0.5f};
  float vignetteIntensity = 0.0f;
  float vignetteSmoothness = 0.5f;

  // The enabled global volumes' overriding values, lowest priority first,
  // each blended in by the volume's weight.
  static PostSettings FromVolumes();
};

}  // namespace engine
