#pragma once
// The scene-wide look of the current context: fog (on/off, colour, mode,
// density, linear start and end distances in world units) and the ambient
// light colour. One per engine context, read by the presenter every frame.
//
// Thread: main thread only.

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/rendering/FogMode.h"

namespace engine {

class RenderSettings {
 public:
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStartDistance = 0.0f;
  float fogEndDistance = 300.0f;
  Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};

  // The settings of the current context; asserts that one exists.
  static RenderSettings& Current();
};

}  // namespace engine
