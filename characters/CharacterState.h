#pragma once
// A character's alive states, or Dead. Only Dead is set by the divers; the
// movement kit sets the others.

#include <cstdint>

namespace vesk {

enum class CharacterState : std::int32_t { Idle = 0, Running = 1, Jumping = 2, Dead = 3 };

}  // namespace vesk
