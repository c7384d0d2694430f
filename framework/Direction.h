#pragma once
// Which local axis of a transform is turned toward the target by the
// look-at helpers of VeskExtensions.

#include <cstdint>

namespace vesk {

enum class Direction : std::int32_t {
  Forward = 0,
  Back = 1,
  Up = 2,
  Down = 3,
  Right = 4,
  Left = 5,
};

}  // namespace vesk
