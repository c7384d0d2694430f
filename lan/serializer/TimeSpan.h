#pragma once
// A signed length of time in ticks of 100 ns.

#include <cstdint>

namespace lan {

class TimeSpan {
 public:
  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}

  constexpr int64_t Ticks() const { return ticks_; }

  friend constexpr bool operator==(const TimeSpan&, const TimeSpan&) = default;

 private:
  int64_t ticks_ = 0;
};

}  // namespace lan
