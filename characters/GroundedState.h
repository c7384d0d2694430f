#pragma once
// Whether a character stands on ground; set by the movement kit, read by the
// animation abilities.

#include <cstdint>

namespace vesk {

enum class GroundedState : std::int32_t { Grounded = 0, Jumping = 1, Falling = 2 };

}  // namespace vesk
