#pragma once
// Whether a query (raycast) reports trigger colliders: as Physics'
// queriesHitTriggers says (UseGlobal), never, or always.

#include <cstdint>

namespace engine {

enum class QueryTriggerInteraction : std::uint8_t { UseGlobal = 0, Ignore = 1, Collide = 2 };

}  // namespace engine
