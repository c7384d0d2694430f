#pragma once
// A signed length of time in ticks of 100 ns.

#include <cstdint>

namespace lan {

class TimeSpan {
 public:
  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}

  constexpr int64_t Ticks() const { return _ticks; }

  friend constexpr bool operator==(const TimeSpan&, const TimeSpan&) = default;

 private:
  int64_t _ticks = 0;
};

}  // namespace lan
