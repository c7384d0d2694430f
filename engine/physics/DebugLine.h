#pragma once
// One line of the physics debug view, in world space.

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

struct DebugLine {
  Vector3 from;
  Vector3 to;
  Color color;
};

}  // namespace engine
