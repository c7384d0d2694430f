#pragma once
// How a transition condition tests its parameter: If / IfNot for bools and
// triggers, Greater / Less for floats and ints, Equals / NotEqual for ints.

#include <cstdint>

namespace engine {

enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

}  // namespace engine
