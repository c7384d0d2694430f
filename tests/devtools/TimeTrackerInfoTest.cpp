/*
 * Checks how a tracker record turns the gaps between triggers into time for the project, the
 * current task and the day. The tests make a record on the fixture's manual clock, move that
 * clock, send triggers and read the totals back as ticks or durations. A trigger can only count
 * time since an earlier one, so a test that expects time sends at least two. The rest covers the
 * rules around this: index fallbacks, day names and the ends of the tick range.
 */
#include "devtools/tracker/TimeTrackerInfo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "devtools/tracker/TimeTrackerSettings.h"
#include "tests/devtools/ManualTrackerClock.h"

namespace vesk {
namespace {

using namespace std::chrono_literals;
using test::At;
using test::Named;

constexpr int64_t kTicksPerMinute = 60 * engine::DateTime::kTicksPerSecond;

class TimeTrackerInfoTest : public ::testing::Test {
 protected:
  // The record goes on reading _clock after it is made, so tests move the clock between triggers.
  // The fixed culture makes the day names predictable, such as 12/27/2026, whatever the machine's
  // locale.
  TimeTrackerInfo Record() { return TimeTrackerInfo(_clock, Named("en-US")); }
  // One trigger with the default maximum gap.
  void Trigger(TimeTrackerInfo& info) { info.NewTriggerReceived(TimeTrackerSettings().MaximumMinutesBetweenTriggers); }

  test::ManualTrackerClock _clock;
};

TEST_F(TimeTrackerInfoTest, FirstTriggerOfAFreshRecordAddsNothing) {
  TimeTrackerInfo info = Record();
  // A default DateTime in LastTrigger stands for "no trigger yet".
  EXPECT_EQ(info.LastTrigger, engine::DateTime());
  info.AllTasks.emplace_back("Level design");
  // With an unlimited maximum, no gap could be refused for its length, so the zeros below come
  // from the missing earlier trigger alone.
  info.NewTriggerReceived(std::numeric_limits<double>::infinity());
  EXPECT_EQ(info.TotalTimeSpendOnProject, 0);
  EXPECT_EQ(info.AllTasks[0].TimeSpendOnTask, 0);
  EXPECT_TRUE(info.DailyTasks.empty());
  EXPECT_EQ(info.LastTrigger, _clock.Now());
  EXPECT_EQ(info.Last100Triggers, std::vector<engine::DateTime>{_clock.Now()});
}

// Two triggers per case, the second gapTicks after the first. The limit is inclusive: exactly 5
// minutes counts in full, one second more counts as 0 and is not cut down to 5 minutes. A negative
// gap and a NaN maximum count nothing either.
TEST_F(TimeTrackerInfoTest, AGapCountsOnlyWithinTheMaximum) {
  const struct {
    const char* name;
    int64_t gapTicks;
    double maximumMinutes;
    int64_t countedTicks;
  } cases[] = {
      {"exactly the default maximum", 5 * kTicksPerMinute, 5.0, 5 * kTicksPerMinute},
      {"one second beyond it", 5 * kTicksPerMinute + engine::DateTime::kTicksPerSecond, 5.0, 0},
      {"no gap at all", 0, 5.0, 0},
      {"a short gap under a fractional maximum", 20 * engine::DateTime::kTicksPerSecond, 0.5,
       20 * engine::DateTime::kTicksPerSecond},
      {"a clock set back a minute", -kTicksPerMinute, 5.0, 0},
      {"a maximum that is not a number", kTicksPerMinute, std::nan(""), 0},
      {"an unlimited maximum", 600 * kTicksPerMinute, std::numeric_limits<double>::infinity(), 600 * kTicksPerMinute},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier cases have moved the clock. Starting at noon also keeps the longest gap, 600
    // minutes, within the day: it ends at 22:00, so the day's total below is looked up under the
    // right date.
    _clock.Set(At(2026, 12, 27, 12, 0));
    TimeTrackerInfo info = Record();
    info.AllTasks.emplace_back("Rigging");
    info.NewTriggerReceived(c.maximumMinutes);
    _clock.Advance(TimeTrackerDuration(c.gapTicks));
    info.NewTriggerReceived(c.maximumMinutes);
    EXPECT_EQ(info.TotalTimeSpendOnProject, c.countedTicks);
    EXPECT_EQ(info.AllTasks[0].TimeSpendOnTask, c.countedTicks);
    EXPECT_EQ(info.GetDailyTask(_clock.Now()).TimeSpendOnTask, c.countedTicks);
    EXPECT_EQ(info.LastTrigger, _clock.Now()) << "the trigger is kept whether or not its gap counts";
    EXPECT_EQ(info.Last100Triggers.size(), 2u);
  }
}

// Four gaps count: 4 + 4 + 4 + 3 = 15 min. By task that is 4 for Art and 4 + 4 + 3 = 11 for Code;
// by day it is 4 + 4 = 8 for the 27th and 4 + 3 = 7 for the 28th. A gap goes whole to the task and
// the day current at its closing trigger and is never split at midnight.
TEST_F(TimeTrackerInfoTest, SessionsAddUpPerTaskAndPerDayAcrossMidnight) {
  TimeTrackerInfo info = Record();
  info.AllTasks = {TimeTrackerTask("Art"), TimeTrackerTask("Code")};
  _clock.Set(At(2026, 12, 27, 23, 50));
  Trigger(info);  // starts the session; counts nothing
  _clock.Set(At(2026, 12, 27, 23, 54));
  Trigger(info);  // 4 min of Art on the 27th
  info.SetCurrentTask(info.AllTasks[1]);
  _clock.Set(At(2026, 12, 27, 23, 58));
  Trigger(info);  // 4 min of Code on the 27th
  _clock.Set(At(2026, 12, 28, 0, 2));
  Trigger(info);  // 4 min of Code, counted to the day of the trigger
  _clock.Set(At(2026, 12, 28, 1, 0));
  Trigger(info);  // after a break of 58 min: nothing
  _clock.Set(At(2026, 12, 28, 1, 3));
  Trigger(info);  // 3 min of Code on the 28th

  EXPECT_EQ(info.GetTotalTimeOnProject(), 15min);
  EXPECT_EQ(info.AllTasks[0].GetTimeSpendOnTask(), 4min);
  EXPECT_EQ(info.AllTasks[1].GetTimeSpendOnTask(), 11min);
  ASSERT_EQ(info.DailyTasks.size(), 2u);
  EXPECT_EQ(info.DailyTasks[0].TaskName, "12/27/2026");
  EXPECT_EQ(info.DailyTasks[0].GetTimeSpendOnTask(), 8min);
  EXPECT_EQ(info.DailyTasks[1].TaskName, "12/28/2026");
  EXPECT_EQ(info.DailyTasks[1].GetTimeSpendOnTask(), 7min);

  // The current daily task stays the first day until a day is chosen.
  EXPECT_EQ(info.GetCurrentDailyTimeOnProject(), 8min);
  // The overload that takes a date chooses the day, not the task: it moves CurrentDailyTaskIndex
  // and leaves the project total alone.
  info.SetCurrentTask(_clock.Now());
  EXPECT_EQ(info.CurrentDailyTaskIndex, 1);
  EXPECT_EQ(info.GetCurrentDailyTimeOnProject(), 7min);
}

TEST_F(TimeTrackerInfoTest, WithoutTasksOnlyTheProjectAndTheDayKeepTheTime) {
  TimeTrackerInfo info = Record();
  Trigger(info);
  _clock.Advance(3min);
  Trigger(info);
  EXPECT_EQ(info.GetTotalTimeOnProject(), 3min);
  EXPECT_EQ(info.GetCurrentDailyTimeOnProject(), 3min);
  EXPECT_TRUE(info.AllTasks.empty());
  EXPECT_EQ(info.CurrentTask().TaskName, "Default");
  EXPECT_EQ(info.CurrentTask().TimeSpendOnTask, 0);
  EXPECT_TRUE(info.AllTasks.empty()) << "the default task is never added";
}

// The triggers fall at first + 0 s to first + 100 s, which is 101 of them. The oldest is dropped,
// leaving + 1 s to + 100 s in order.
TEST_F(TimeTrackerInfoTest, TheLast100TriggersAreKept) {
  TimeTrackerInfo info = Record();
  const engine::DateTime first = _clock.Now();
  for (int i = 0; i < 101; ++i) {
    Trigger(info);
    _clock.Advance(1s);
  }
  ASSERT_EQ(info.Last100Triggers.size(), 100u);
  EXPECT_EQ(info.Last100Triggers.front(), first + 1s);
  EXPECT_EQ(info.Last100Triggers.back(), first + 100s);
}

TEST_F(TimeTrackerInfoTest, CurrentTaskIndicesFallBackToTheFirstTask) {
  TimeTrackerInfo info = Record();
  info.AllTasks = {TimeTrackerTask("A"), TimeTrackerTask("B")};
  // Two tasks make 0 and 1 the valid indices. Reading the current task with 7 gives the first one
  // and also writes the index back as 0.
  info.CurrentTaskIndex = 7;
  EXPECT_EQ(info.CurrentTask().TaskName, "A");
  EXPECT_EQ(info.CurrentTaskIndex, 0);

  // Tasks are matched by identity, not by name, so callers must pass a reference to an element of
  // AllTasks itself. A copy sets the index to -1, which the next read treats like any other index
  // out of range.
  const TimeTrackerTask stranger("B");  // same name, not an element of the list
  info.SetCurrentTask(stranger);
  EXPECT_EQ(info.CurrentTaskIndex, -1);
  EXPECT_EQ(info.CurrentTask().TaskName, "A");
  info.SetCurrentTask(info.AllTasks[1]);
  EXPECT_EQ(info.CurrentTask().TaskName, "B");

  info.DailyTasks = {TimeTrackerTask("12/25/2026", 1), TimeTrackerTask("12/26/2026", 2)};
  info.CurrentDailyTaskIndex = 5;
  EXPECT_EQ(info.CurrentDailyTask().TaskName, "12/25/2026");
  EXPECT_EQ(info.CurrentDailyTaskIndex, 0);
}

TEST_F(TimeTrackerInfoTest, AnEmptyDayListGivesTodaysTask) {
  TimeTrackerInfo info = Record();
  // With no days listed there is nothing to fall back to, so the read adds an entry for the
  // clock's date and points the index at it.
  info.CurrentDailyTaskIndex = -3;
  EXPECT_EQ(info.CurrentDailyTask().TaskName, "12/27/2026");
  EXPECT_EQ(info.CurrentDailyTaskIndex, 0);
  ASSERT_EQ(info.DailyTasks.size(), 1u);
  // Comparing addresses shows that a second lookup of the same date returns the existing entry and
  // adds no other.
  EXPECT_EQ(&info.GetDailyTask(_clock.Now()), &info.DailyTasks[0]) << "a day has one task";
}

TEST_F(TimeTrackerInfoTest, DaysAreNamedByTheShortDateOfTheRecordsCulture) {
  const struct {
    const char* culture;
    const char* name;
  } cases[] = {{"en-US", "12/27/2026"}, {"de-DE", "27.12.2026"}, {"", "12/27/2026"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.culture);
    // An empty name in the table selects the invariant culture, which writes this date just as
    // en-US does. The time is the day's last second, which must still fall on the 27th.
    TimeTrackerInfo info(_clock, *c.culture ? Named(c.culture) : engine::Culture::Invariant());
    EXPECT_EQ(info.GetDailyTask(At(2026, 12, 27, 23, 59, 59)).TaskName, c.name);
  }
}

// Both totals start one tick below the int64 maximum, so adding a minute would overflow. They must
// stop at the maximum instead of wrapping round to a negative time.
TEST_F(TimeTrackerInfoTest, TotalsHoldAtTheEndOfTheTickRange) {
  TimeTrackerInfo info = Record();
  info.AllTasks.emplace_back("Everything", std::numeric_limits<int64_t>::max() - 1);
  info.TotalTimeSpendOnProject = std::numeric_limits<int64_t>::max() - 1;
  Trigger(info);
  _clock.Advance(1min);
  Trigger(info);
  EXPECT_EQ(info.TotalTimeSpendOnProject, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(info.AllTasks[0].TimeSpendOnTask, std::numeric_limits<int64_t>::max());
}

// The distance from the lowest tick value to now does not fit in an int64. A plain subtraction
// could wrap, so the gap has to be recognised as too long without relying on its difference.
TEST_F(TimeTrackerInfoTest, AFarAwayLastTriggerIsABreak) {
  TimeTrackerInfo info = Record();
  info.LastTrigger = engine::DateTime::FromTicks(std::numeric_limits<int64_t>::min());
  Trigger(info);
  EXPECT_EQ(info.TotalTimeSpendOnProject, 0);
  EXPECT_EQ(info.LastTrigger, _clock.Now());
}

}  // namespace
}  // namespace vesk
