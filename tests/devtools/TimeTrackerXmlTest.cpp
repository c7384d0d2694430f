/*
 * Checks the XML text form of the time tracker's records, in both directions. A fully filled
 * record must come back equal after writing and reading, and text that cannot be read must leave
 * the target record as it was. The fixture builds records on its own manual clock, and one
 * comparison helper decides what counts as the stored state. Reading is tried through two
 * entrances: TimeTrackerXml::Read fills an existing record and reports a message, while the
 * serialization helper returns a status, an optional value and an error text.
 */
#include "devtools/tracker/TimeTrackerXml.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "devtools/tracker/TimeTrackerSerializationHelper.h"
#include "tests/devtools/ManualTrackerClock.h"

namespace vesk {
namespace {

using namespace std::chrono_literals;
using test::At;
using test::Named;

class TimeTrackerXmlTest : public ::testing::Test {
 protected:
  // The record refers to the fixture's clock instead of owning one, which is why the round-trip
  // test can compare addresses to prove that reading left it in place.
  TimeTrackerInfo Record() { return TimeTrackerInfo(_clock, Named("en-US")); }

  // A record with every stored property away from its default.
  TimeTrackerInfo Filled() {
    TimeTrackerInfo info = Record();
    // 1,234,500 ns is 12,345 steps of 100 ns, so it fits the seven fractional digits of the text
    // (.0012345) exactly. A finer value would be cut and the round trip would no longer compare
    // equal.
    info.LastTrigger = At(2026, 12, 27, 14, 30, 48) + std::chrono::nanoseconds(1234500);
    info.StopWatchStart = At(2026, 12, 27, 8, 0);
    // The names hold what a text form easily loses: markup characters with both kinds of quotes, a
    // name of spaces only, a non-ASCII letter and an empty name. The times include a negative one
    // and 3,000,000,000, which is above the signed 32-bit maximum of 2,147,483,647.
    info.AllTasks = {TimeTrackerTask("Water <splash> & \"foam\" 'n' more", 1), TimeTrackerTask("  ", -2),
                     TimeTrackerTask("Sprünge", 3'000'000'000), TimeTrackerTask("", 4)};
    info.CurrentTaskIndex = 2;
    info.DailyTasks = {TimeTrackerTask("12/26/2026", 5), TimeTrackerTask("12/27/2026", 6)};
    info.CurrentDailyTaskIndex = 1;
    info.Last100Triggers = {At(2026, 12, 27, 14, 25), info.LastTrigger};
    info.StopWatchRunning = true;
    // The largest signed 64-bit value. A path through double would round it and fail the
    // comparison.
    info.TotalTimeSpendOnProject = 9'223'372'036'854'775'807;
    return info;
  }

  // Compares the stored properties only; clock and culture are left to the caller. The sizes use
  // ASSERT because the loops index both lists with one counter and would run past the shorter one.
  // An ASSERT returns from this helper alone, so the calling test continues after such a failure.
  static void ExpectSameStoredState(const TimeTrackerInfo& a, const TimeTrackerInfo& b) {
    EXPECT_EQ(a.LastTrigger, b.LastTrigger);
    EXPECT_EQ(a.StopWatchStart, b.StopWatchStart);
    EXPECT_EQ(a.CurrentTaskIndex, b.CurrentTaskIndex);
    ASSERT_EQ(a.AllTasks.size(), b.AllTasks.size());
    for (size_t i = 0; i < a.AllTasks.size(); ++i) {
      EXPECT_EQ(a.AllTasks[i].TaskName, b.AllTasks[i].TaskName);
      EXPECT_EQ(a.AllTasks[i].TimeSpendOnTask, b.AllTasks[i].TimeSpendOnTask);
    }
    ASSERT_EQ(a.DailyTasks.size(), b.DailyTasks.size());
    for (size_t i = 0; i < a.DailyTasks.size(); ++i) {
      EXPECT_EQ(a.DailyTasks[i].TaskName, b.DailyTasks[i].TaskName);
      EXPECT_EQ(a.DailyTasks[i].TimeSpendOnTask, b.DailyTasks[i].TimeSpendOnTask);
    }
    EXPECT_EQ(a.CurrentDailyTaskIndex, b.CurrentDailyTaskIndex);
    EXPECT_EQ(a.Last100Triggers, b.Last100Triggers);
    EXPECT_EQ(a.StopWatchRunning, b.StopWatchRunning);
    EXPECT_EQ(a.TotalTimeSpendOnProject, b.TotalTimeSpendOnProject);
  }

  // Records keep referring to this clock, so it must outlive them. As a fixture member it lasts
  // longer than the locals of a test body.
  test::ManualTrackerClock _clock;
};

TEST_F(TimeTrackerXmlTest, ARecordSurvivesItsTextForm) {
  const TimeTrackerInfo info = Filled();
  const std::optional<std::string> text = TimeTrackerSerializationHelper<TimeTrackerInfo>::Serialize(&info);
  ASSERT_TRUE(text.has_value());
  // Starts from defaults, so each value that matches afterwards must have come from the text.
  TimeTrackerInfo read = Record();
  std::string error;
  ASSERT_TRUE(TimeTrackerXml::Read(*text, read, error)) << error;
  ExpectSameStoredState(info, read);
  EXPECT_EQ(&read.Clock(), &_clock) << "reading replaces the stored state only";
  EXPECT_EQ(read.Culture().Name(), "en-US");

  // The text names each stored property and its entries, and only those.
  for (const char* element :
       {"<TimeTrackerInfo>", "<LastTrigger>2026-12-27T14:30:48.0012345</LastTrigger>", "<CurrentTaskIndex>2<",
        "<TimeTrackerTask>", "<TimeSpendOnTask>3000000000</TimeSpendOnTask>", "<dateTime>2026-12-27T14:25:00.0000000<",
        "<StopWatchRunning>true<", "<TotalTimeSpendOnProject>9223372036854775807<"}) {
    // A needle that ends in "<" pins the whole value: "<CurrentTaskIndex>2<" would not match an
    // index of 20.
    EXPECT_NE(text->find(element), std::string::npos) << element;
  }
  // The current entries are given by the indices together with the lists, so only those are
  // written.
  EXPECT_EQ(text->find("<CurrentTask>"), std::string::npos);
  EXPECT_EQ(text->find("<CurrentDailyTask>"), std::string::npos);
}

TEST_F(TimeTrackerXmlTest, TasksAndSettingsHaveTheirOwnForm) {
  // A null pointer gives no text at all, which differs from a text that describes an empty task.
  EXPECT_FALSE(TimeTrackerSerializationHelper<TimeTrackerTask>::Serialize(nullptr).has_value());

  const TimeTrackerTask task("Menus", 42);
  const auto taskRead = TimeTrackerSerializationHelper<TimeTrackerTask>::Deserialize(
      *TimeTrackerSerializationHelper<TimeTrackerTask>::Serialize(&task));
  ASSERT_EQ(taskRead.status, TimeTrackerReadStatus::Read) << taskRead.error;
  EXPECT_EQ(taskRead.value->TaskName, "Menus");
  EXPECT_EQ(taskRead.value->TimeSpendOnTask, 42);

  TimeTrackerSettings settings;
  // 2.75 has an exact binary form, so the plain equality below needs no tolerance, and it differs
  // from the default of 5.0 that a lost value would leave behind.
  settings.MaximumMinutesBetweenTriggers = 2.75;
  const std::string text = *TimeTrackerSerializationHelper<TimeTrackerSettings>::Serialize(&settings);
  EXPECT_NE(text.find("<MaximumMinutesBetweenTriggers>2.75<"), std::string::npos) << text;
  const auto settingsRead = TimeTrackerSerializationHelper<TimeTrackerSettings>::Deserialize(text);
  ASSERT_EQ(settingsRead.status, TimeTrackerReadStatus::Read) << settingsRead.error;
  EXPECT_EQ(settingsRead.value->MaximumMinutesBetweenTriggers, 2.75);
  // A root without children still counts as read; the missing property keeps its default.
  EXPECT_EQ(TimeTrackerSerializationHelper<TimeTrackerSettings>::Deserialize("<TimeTrackerSettings/>")
                .value->MaximumMinutesBetweenTriggers,
            5.0);
}

// Empty text has a status of its own, with neither value nor error, so a caller can tell "nothing
// saved yet" from damage. Text of whitespace only does not count as empty; the next test lists it
// as damaged.
TEST_F(TimeTrackerXmlTest, EmptyTextIsNoRecordAndNoFault) {
  const auto read = TimeTrackerSerializationHelper<TimeTrackerInfo>::Deserialize("");
  EXPECT_EQ(read.status, TimeTrackerReadStatus::Empty);
  EXPECT_FALSE(read.value.has_value());
  EXPECT_TRUE(read.error.empty());
}

TEST_F(TimeTrackerXmlTest, DamagedOrForeignTextIsRefusedAndChangesNothing) {
  const auto info = [](const std::string& inner) { return "<TimeTrackerInfo>" + inner + "</TimeTrackerInfo>"; };
  // errorPart is only a piece of the expected message, so the wording around it may change. Some
  // pieces hold the element path with a zero-based index, such as TimeTrackerTask[0]. The two
  // number limits are missed by exactly one: 2147483648 and 9223372036854775808. The text cut to
  // 40 characters keeps the 17 of the root tag and the 10 of <AllTasks>, and so ends inside the
  // tag of the first task.
  const struct {
    const char* name;
    std::string text;
    const char* errorPart;
  } cases[] = {
      {"not XML", "time spent: lots", "no XML"},
      {"cut short", info("<AllTasks><TimeTrackerTask><TaskName>A</TaskName>").substr(0, 40), "no XML"},
      {"whitespace only", "  \n", "No document element"},
      {"a DTD with an entity",
       "<!DOCTYPE TimeTrackerInfo [<!ENTITY big \"xxxxxxxx\">]>" + info("<StopWatchRunning>true</StopWatchRunning>"),
       "DTD"},
      {"another record type", "<TimeTrackerTask><TaskName>A</TaskName></TimeTrackerTask>", "not a TimeTrackerInfo"},
      {"two roots", info("") + info(""), "more than one root"},
      {"an integer that is not one", info("<TotalTimeSpendOnProject>12 min</TotalTimeSpendOnProject>"),
       "TimeTrackerInfo/TotalTimeSpendOnProject is not a 64-bit integer"},
      {"an index beyond 32 bits", info("<CurrentTaskIndex>2147483648</CurrentTaskIndex>"), "32-bit integer"},
      {"a tick count beyond 64 bits", info("<AllTasks><TimeTrackerTask><TimeSpendOnTask>9223372036854775808"
                                           "</TimeSpendOnTask></TimeTrackerTask></AllTasks>"),
       "TimeTrackerInfo/AllTasks/TimeTrackerTask[0]/TimeSpendOnTask"},
      {"an empty integer", info("<CurrentDailyTaskIndex/>"), "32-bit integer"},
      {"a day that does not exist", info("<LastTrigger>2026-02-30T10:00:00</LastTrigger>"), "not a date-time"},
      {"a trigger in year 0", info("<Last100Triggers><dateTime>0000-12-31T10:00:00</dateTime></Last100Triggers>"),
       "Last100Triggers/dateTime[0]"},
      {"a flag that is neither", info("<StopWatchRunning>yes</StopWatchRunning>"), "not true or false"},
      {"an element inside a value", info("<AllTasks><TimeTrackerTask><TaskName>A<b/></TaskName></TimeTrackerTask>"
                                         "</AllTasks>"),
       "holds an element"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TimeTrackerInfo before = Filled();
    // The target starts filled, not at its defaults, so a reader that cleared or partly overwrote
    // it before finding the fault would be noticed.
    TimeTrackerInfo target = before;
    std::string error;
    EXPECT_FALSE(TimeTrackerXml::Read(c.text, target, error));
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    ExpectSameStoredState(before, target);

    // The same text through the helper must end as Damaged, not Empty, and without a half-read
    // value.
    const auto result = TimeTrackerSerializationHelper<TimeTrackerInfo>::Deserialize(c.text);
    EXPECT_EQ(result.status, TimeTrackerReadStatus::Damaged);
    EXPECT_FALSE(result.value.has_value());
  }
}

TEST_F(TimeTrackerXmlTest, ReadingToleratesWhatOtherWritersAdd) {
  // A declaration in another encoding name, namespace attributes, unknown
  // and derived elements, an offset on a date-time, spaces around numbers
  // and a repeated list all read; missing properties keep their defaults.
  const std::string text =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<TimeTrackerInfo xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
      "  <LastTrigger>2026-12-27T14:30:48.5+01:00</LastTrigger>\n"
      "  <CurrentTaskIndex> 1 </CurrentTaskIndex>\n"
      "  <CurrentTask><TaskName>Stale</TaskName><TimeSpendOnTask>99</TimeSpendOnTask></CurrentTask>\n"
      "  <AllTasks><TimeTrackerTask><TaskName>A</TaskName><Colour>red</Colour></TimeTrackerTask></AllTasks>\n"
      "  <AllTasks><TimeTrackerTask><TaskName>B</TaskName><TimeSpendOnTask>+7</TimeSpendOnTask></TimeTrackerTask>"
      "</AllTasks>\n"
      "  <Comment>from a newer version</Comment>\n"
      "  <StopWatchRunning>1</StopWatchRunning>\n"
      "</TimeTrackerInfo>\n";
  const auto result = TimeTrackerSerializationHelper<TimeTrackerInfo>::Deserialize(text);
  ASSERT_EQ(result.status, TimeTrackerReadStatus::Read) << result.error;
  const TimeTrackerInfo& info = *result.value;
  // The +01:00 is dropped, not applied: a conversion to UTC would give 13:30:48.5.
  EXPECT_EQ(info.LastTrigger, At(2026, 12, 27, 14, 30, 48) + 500ms) << "the wall time as written";
  EXPECT_EQ(info.CurrentTaskIndex, 1);
  // A repeated list element appends to the first one instead of replacing it: one task from each
  // gives two.
  ASSERT_EQ(info.AllTasks.size(), 2u);
  EXPECT_EQ(info.AllTasks[0].TaskName, "A");
  // Task A has no time element, and its unknown Colour is passed over, so the time stays 0.
  EXPECT_EQ(info.AllTasks[0].TimeSpendOnTask, 0);
  EXPECT_EQ(info.AllTasks[1].TimeSpendOnTask, 7);
  // The text holds "1", which is accepted as a flag besides the word "true".
  EXPECT_TRUE(info.StopWatchRunning);
  EXPECT_EQ(info.StopWatchStart, engine::DateTime());
  EXPECT_TRUE(info.DailyTasks.empty());
  EXPECT_EQ(info.TotalTimeSpendOnProject, 0);
}

}  // namespace
}  // namespace vesk
