#pragma once
// Durations of the time tracker: signed 64-bit counts of 100-nanosecond
// ticks, the unit of engine::DateTime, so a difference of two date-times is
// one without rounding.

#include <chrono>
#include <cstdint>
#include <limits>

#include "engine/services/DateTime.h"

namespace vesk {

using TimeTrackerDuration = std::chrono::duration<int64_t, std::ratio<1, engine::DateTime::kTicksPerSecond>>;

// a + b in ticks, held at the ends of the 64-bit range instead of wrapping
// (a total read from a file may already be near them).
inline int64_t AddTicksSaturated(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) {
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  return sum;
}

}  // namespace vesk
