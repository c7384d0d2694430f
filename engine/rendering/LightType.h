/*
 * Light kinds; Light::DeclareFields maps their names to 0, 1 and 2, so the order matters.
 */
#pragma once

#include <cstdint>

namespace engine {

enum class LightType : std::uint8_t { Directional, Point, Spot };

}  // namespace engine
