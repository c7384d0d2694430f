#pragma once
// Where the time tracker reads "now": the local wall clock of the machine,
// or a clock a test sets. Implementations are used from the thread that owns
// the record; the local clock from any thread.

#include "engine/services/DateTime.h"

namespace vesk {

class TimeTrackerClock {
 public:
  virtual ~TimeTrackerClock() = default;
  // The current local wall-clock time (it may jump back or forward when the
  // machine's clock or zone is changed).
  virtual engine::DateTime Now() const = 0;

  // The machine's local clock: the system time in the local zone. Lives for
  // the whole process.
  static const TimeTrackerClock& Local();
};

}  // namespace vesk
