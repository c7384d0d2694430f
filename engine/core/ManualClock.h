#pragma once
// A clock that moves only when told: tests and tools step frames with it.

#include "engine/core/Clock.h"

namespace engine {

class ManualClock final : public Clock {
 public:
  double Now() const override { return _now; }
  // Negative amounts are ignored: real time never runs backwards.
  void Advance(double seconds) {
    if (seconds > 0) _now += seconds;
  }

 private:
  double _now = 0.0;
};

}  // namespace engine
