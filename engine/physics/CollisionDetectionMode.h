#pragma once
// How a rigid body is tested for contacts: at its pose after each step
// (Discrete), or along its path during the step as well (the continuous
// modes), so that a fast body does not pass through thin colliders.

#include <cstdint>

namespace engine {

enum class CollisionDetectionMode : std::uint8_t {
  Discrete = 0,
  Continuous = 1,
  ContinuousDynamic = 2,
  ContinuousSpeculative = 3,
};

}  // namespace engine
