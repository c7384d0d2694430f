#pragma once
// Whether and how a renderer casts shadows.

#include <cstdint>

namespace engine {

enum class ShadowCastingMode : std::uint8_t { Off, On, TwoSided, ShadowsOnly };

}  // namespace engine
