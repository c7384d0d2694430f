#pragma once
// One named account of working time: a task the developer picks, or a day
// (named by its short date text).

#include <cstdint>
#include <string>

#include "devtools/tracker/TimeTrackerDuration.h"

namespace vesk {

class TimeTrackerTask {
 public:
  TimeTrackerTask() = default;
  explicit TimeTrackerTask(std::string name, int64_t ticks = 0) : TaskName(std::move(name)), TimeSpendOnTask(ticks) {}

  // The time as a duration.
  TimeTrackerDuration GetTimeSpendOnTask() const { return TimeTrackerDuration(TimeSpendOnTask); }
  // Adds `ticks`, saturating at the ends of the 64-bit range.
  void Add(int64_t ticks) { TimeSpendOnTask = AddTicksSaturated(TimeSpendOnTask, ticks); }

  // Texts without NUL characters: the stored form cannot carry them.
  std::string TaskName;
  // 100-nanosecond ticks.
  int64_t TimeSpendOnTask = 0;
};

}  // namespace vesk
