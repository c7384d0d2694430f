#pragma once
// The kinds of animator parameter. A trigger is a bool that a transition
// consumes (resets) when it fires.

#include <cstdint>

namespace engine {

enum class AnimatorControllerParameterType : std::uint8_t { Float, Int, Bool, Trigger };

}  // namespace engine
