#pragma once
// The fog the presenter's shader applies, by distance from the camera in
// world units (start, end: linear fog; density: the exponential ones).

#include "engine/math/Color.h"

namespace engine {

struct FogUniforms {
  // 0 off, 1 linear, 2 exponential, 3 exponential squared.
  int mode = 0;
  Color color;
  float density = 0.0f;
  float start = 0.0f;
  float end = 1.0f;
};

}  // namespace engine
