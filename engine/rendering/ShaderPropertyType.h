#pragma once
// The kinds of value a shader property holds.

#include <cstdint>

namespace engine {

enum class ShaderPropertyType : std::uint8_t { Color, Float, Int, Vector, Texture };

}  // namespace engine
