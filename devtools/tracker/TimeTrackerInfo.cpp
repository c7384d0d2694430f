/*
 * Turns a stream of activity triggers into working time. NewTriggerReceived measures the gap since
 * the last trigger and credits it to three accounts: the project total, the current task and the
 * day's task. The current tasks are kept as indices into public vectors, so the getters repair an
 * index that no longer fits before using it.
 */
#include "devtools/tracker/TimeTrackerInfo.h"

#include <limits>

#include "engine/services/Cultures.h"

namespace vesk {
namespace {

constexpr double kTicksPerMinute = 60.0 * engine::DateTime::kTicksPerSecond;

bool InRange(int32_t index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

// Compares addresses, so a copy of a task is not found and gives -1; the matching getter then
// falls back to index 0.
int32_t IndexOf(const std::vector<TimeTrackerTask>& tasks, const TimeTrackerTask& task) {
  for (size_t i = 0; i < tasks.size() && i <= static_cast<size_t>(std::numeric_limits<int32_t>::max()); ++i) {
    if (&tasks[i] == &task) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace

TimeTrackerInfo::TimeTrackerInfo()
    : TimeTrackerInfo(TimeTrackerClock::Local(), engine::Cultures::FromEnvironment().Current()) {}

TimeTrackerInfo::TimeTrackerInfo(const TimeTrackerClock& clock, engine::Culture culture)
    : _clock(&clock), _culture(std::move(culture)) {}

TimeTrackerTask& TimeTrackerInfo::CurrentTask() {
  if (AllTasks.empty()) {
    _detachedDefault = TimeTrackerTask("Default");
    return _detachedDefault;
  }
  if (!InRange(CurrentTaskIndex, AllTasks.size())) CurrentTaskIndex = 0;
  return AllTasks[static_cast<size_t>(CurrentTaskIndex)];
}

void TimeTrackerInfo::SetCurrentTask(const TimeTrackerTask& task) { CurrentTaskIndex = IndexOf(AllTasks, task); }

TimeTrackerTask& TimeTrackerInfo::CurrentDailyTask() {
  // With no daily tasks this also sets the index to 0, which is the place the task appended below
  // will take.
  if (!InRange(CurrentDailyTaskIndex, DailyTasks.size())) CurrentDailyTaskIndex = 0;
  if (DailyTasks.empty()) return GetDailyTask(_clock->Now());
  return DailyTasks[static_cast<size_t>(CurrentDailyTaskIndex)];
}

void TimeTrackerInfo::SetCurrentDailyTask(const TimeTrackerTask& task) {
  CurrentDailyTaskIndex = IndexOf(DailyTasks, task);
}

// GetDailyTask returns an element of DailyTasks itself, so the search by address finds it.
void TimeTrackerInfo::SetCurrentTask(const engine::DateTime& dateTime) { SetCurrentDailyTask(GetDailyTask(dateTime)); }

// With a maximum of 5, triggers at 9:00 and 9:04 add 4 minutes (2,400,000,000 ticks). One at 9:10
// adds nothing, but the next gap is measured from it, so 9:12 adds 2 minutes.
void TimeTrackerInfo::NewTriggerReceived(double maximalMinutesBetweenTriggers) {
  const engine::DateTime now = _clock->Now();
  // Before the first trigger LastTrigger is the minimum date-time: there is
  // no gap to count, whatever the maximum. A gap too large for the tick
  // range is a break like any long one.
  int64_t gap = 0;
  const bool fits =
      LastTrigger != engine::DateTime() && !__builtin_sub_overflow(now.Ticks(), LastTrigger.Ticks(), &gap);
  if (fits && gap >= 0 && static_cast<double>(gap) / kTicksPerMinute <= maximalMinutesBetweenTriggers) {
    TotalTimeSpendOnProject = AddTicksSaturated(TotalTimeSpendOnProject, gap);
    CurrentTask().Add(gap);
    // The whole gap goes to the day of `now`, even when it began before midnight.
    GetDailyTask(now).Add(gap);
  }
  LastTrigger = now;
  Last100Triggers.push_back(now);
  if (Last100Triggers.size() > kKeptTriggers) {
    const auto excess = static_cast<std::ptrdiff_t>(Last100Triggers.size() - kKeptTriggers);
    Last100Triggers.erase(Last100Triggers.begin(), Last100Triggers.begin() + excess);
  }
}

TimeTrackerTask& TimeTrackerInfo::GetDailyTask(const engine::DateTime& dateTime) {
  const std::string name = _culture.ToShortDateString(dateTime);
  for (TimeTrackerTask& task : DailyTasks) {
    if (task.TaskName == name) return task;
  }
  DailyTasks.emplace_back(name);
  return DailyTasks.back();
}

}  // namespace vesk
