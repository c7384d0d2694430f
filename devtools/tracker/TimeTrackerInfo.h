#pragma once
// The time-tracking record of one project: the project total, the tasks the
// developer works on, one task per calendar day, and the last 100 activity
// triggers. Each trigger that follows the previous one within the maximum gap
// adds that gap to the project, to the current task and to the day's task;
// a longer gap is a break and adds nothing.
//
// Times are local wall-clock date-times read from an injected clock; days
// are named by the short date text of the record's culture, so the same day
// under another culture is another daily task. The record keeps a reference
// to its clock: the clock must outlive the record and its copies.
//
// Plain class, no engine context needed; one thread at a time.

#include <cstdint>
#include <vector>

#include "devtools/tracker/TimeTrackerClock.h"
#include "devtools/tracker/TimeTrackerDuration.h"
#include "devtools/tracker/TimeTrackerTask.h"
#include "engine/services/Culture.h"
#include "engine/services/DateTime.h"

namespace vesk {

class TimeTrackerInfo {
 public:
  static constexpr size_t kKeptTriggers = 100;

  // The machine's local clock and the culture of the process environment.
  TimeTrackerInfo();
  TimeTrackerInfo(const TimeTrackerClock& clock, engine::Culture culture);

  void SetClock(const TimeTrackerClock& clock) { _clock = &clock; }
  const TimeTrackerClock& Clock() const { return *_clock; }
  void SetCulture(engine::Culture culture) { _culture = std::move(culture); }
  const engine::Culture& Culture() const { return _culture; }

  // The task at CurrentTaskIndex; an out-of-range index is first set to 0.
  // With no tasks at all: a detached task named "Default" with no time,
  // made anew at every call, so what is added to it is lost. The reference
  // lasts until AllTasks changes or the next call.
  TimeTrackerTask& CurrentTask();
  // CurrentTaskIndex := the index of `task` in AllTasks, -1 when `task` is
  // not one of its elements (identity, not name).
  void SetCurrentTask(const TimeTrackerTask& task);

  // The daily task at CurrentDailyTaskIndex; an out-of-range index is first
  // set to 0. With no daily tasks: the task of the current day, appended
  // (GetDailyTask). The reference lasts until DailyTasks changes.
  TimeTrackerTask& CurrentDailyTask();
  // CurrentDailyTaskIndex := the index of `task` in DailyTasks, -1 when
  // absent (identity).
  void SetCurrentDailyTask(const TimeTrackerTask& task);
  // Makes the task of `dateTime`'s day (created when missing) the current
  // daily task.
  void SetCurrentTask(const engine::DateTime& dateTime);

  TimeTrackerDuration GetTotalTimeOnProject() const { return TimeTrackerDuration(TotalTimeSpendOnProject); }
  // The current daily task's time (see CurrentDailyTask).
  TimeTrackerDuration GetCurrentDailyTimeOnProject() { return CurrentDailyTask().GetTimeSpendOnTask(); }

  // Records one activity trigger at the clock's now. The gap since
  // LastTrigger counts when it is at most `maximalMinutesBetweenTriggers`
  // and not negative: a clock set back adds nothing rather than taking
  // worked time away, and the first trigger of a record (LastTrigger still
  // the minimum date-time) adds nothing even under an unlimited maximum.
  // The trigger is kept in every case.
  void NewTriggerReceived(double maximalMinutesBetweenTriggers);

  // The first daily task named after `dateTime`'s day; when none is, a new
  // one is appended and returned. The reference lasts until DailyTasks
  // changes.
  TimeTrackerTask& GetDailyTask(const engine::DateTime& dateTime);

  // The stored state, in the order of the stored form.
  engine::DateTime LastTrigger;  // the minimum date-time until the first trigger
  engine::DateTime StopWatchStart;
  int32_t CurrentTaskIndex = 0;
  std::vector<TimeTrackerTask> AllTasks;
  std::vector<TimeTrackerTask> DailyTasks;
  int32_t CurrentDailyTaskIndex = 0;
  std::vector<engine::DateTime> Last100Triggers;  // oldest first
  bool StopWatchRunning = false;
  int64_t TotalTimeSpendOnProject = 0;  // 100-nanosecond ticks

 private:
  const TimeTrackerClock* _clock;
  engine::Culture _culture;
  TimeTrackerTask _detachedDefault;
};

}  // namespace vesk
