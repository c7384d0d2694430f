#pragma once
// What a camera clears before it draws.

#include <cstdint>

namespace engine {

enum class CameraClearFlags : std::uint8_t { Skybox, SolidColor, Depth, Nothing };

}  // namespace engine
