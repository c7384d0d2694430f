#pragma once
// Which component of a vector a variable-bound label shows.

#include <cstdint>

namespace vesk {

enum class AxisField : std::int32_t { all = 0, x = 1, y = 2, z = 3 };

}  // namespace vesk
