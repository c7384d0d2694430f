#pragma once
// The presenter's smoothing of a body's pose between fixed steps. The
// headless engine writes poses at each step and keeps the setting for the
// presenter.

#include <cstdint>

namespace engine {

enum class RigidbodyInterpolation : std::uint8_t { None = 0, Interpolate = 1, Extrapolate = 2 };

}  // namespace engine
