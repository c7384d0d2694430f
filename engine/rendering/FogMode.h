/*
 * Fog falloff choices, linear or exponential, held in one byte.
 */
#pragma once

#include <cstdint>

namespace engine {

enum class FogMode : std::uint8_t { Linear, Exponential, ExponentialSquared };

}  // namespace engine
