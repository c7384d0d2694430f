#pragma once
// How AddForce and AddTorque read their vector.

#include <cstdint>

namespace engine {

enum class ForceMode : std::uint8_t {
  Force = 0,           // newtons (N·m for torque), spread over the step, divided by mass
  Acceleration = 5,    // m/s² (rad/s²), spread over the step, mass ignored
  Impulse = 1,         // N·s, applied at once, divided by mass
  VelocityChange = 2,  // m/s (rad/s), applied at once, mass ignored
};

}  // namespace engine
