/*
 * Now() returns the stored time until Set or Advance replaces it, so the gaps between triggers are
 * exact and no test has to wait. The helpers at the end dereference their lookups, so they need a
 * real date and a known culture name.
 */
#pragma once
// A time-tracker clock that tests set and move by hand.

#include <chrono>

#include "devtools/tracker/TimeTrackerClock.h"
#include "engine/services/DateTime.h"

namespace vesk::test {

class ManualTrackerClock final : public vesk::TimeTrackerClock {
 public:
  engine::DateTime Now() const override { return _now; }
  void Set(const engine::DateTime& now) { _now = now; }
  template <typename Rep, typename Period>
  void Advance(std::chrono::duration<Rep, Period> by) {
    _now = _now + by;
  }

 private:
  engine::DateTime _now = *engine::DateTime::FromCivil(2026, 12, 27, 9, 0, 0);
};

inline engine::DateTime At(int year, int month, int day, int hour, int minute, int second = 0) {
  return *engine::DateTime::FromCivil(year, month, day, hour, minute, second);
}

inline engine::Culture Named(const char* name) { return *engine::Culture::FromName(name); }

}  // namespace vesk::test
