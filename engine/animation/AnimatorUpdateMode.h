#pragma once
// Which frame time an animator advances by: scaled (Normal) or unscaled.

#include <cstdint>

namespace engine {

enum class AnimatorUpdateMode : std::uint8_t { Normal, UnscaledTime };

}  // namespace engine
