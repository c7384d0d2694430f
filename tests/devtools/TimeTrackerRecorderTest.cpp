/*
 * Checks that the recorder loads a time record from its file, adds activity to it and writes it
 * back. Open comes first, and its status tells whether the record was read, starts fresh, or met a
 * file that is damaged or cannot be read. The tests then record activity directly or through the
 * application's focus and quit notices, and open a second recorder on the same path to see what
 * was saved. The log capture counts the warnings given on the way.
 */
#include "devtools/tracker/TimeTrackerRecorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"
#include "tests/devtools/ManualTrackerClock.h"

namespace vesk {
namespace {

using namespace std::chrono_literals;
using test::Named;

class TimeTrackerRecorderTest : public ::testing::Test {
 protected:
  TimeTrackerRecorderTest() {
    // The process id keeps test programs running at the same time apart, and the counter does so
    // for fixtures within one process. Process ids are reused, so the folder is still emptied
    // before use.
    static std::atomic<int> counter{0};
    _folder = std::filesystem::temp_directory_path() /
              ("vesk-tracker-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
    engine::Log::SetConsoleEnabled(false);
  }
  ~TimeTrackerRecorderTest() override {
    engine::Log::SetConsoleEnabled(true);
    // The overload with an error code does not throw on a file system error, which in a destructor
    // would end the program.
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
  }

  std::filesystem::path File() const { return _folder / "TimeTracker.xml"; }
  // Each call makes a new recorder on the same file and clock, so a later one sees only what an
  // earlier one saved.
  TimeTrackerRecorder Recorder() { return TimeTrackerRecorder(File(), _clock, Named("en-US")); }
  static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string ReadFile(const std::filesystem::path& path) {
    std::string bytes;
    engine::AtomicFile::ReadAll(path, bytes);
    return bytes;
  }

  std::filesystem::path _folder;
  test::ManualTrackerClock _clock;
  engine::LogCapture _log;
};

TEST_F(TimeTrackerRecorderTest, TheRecordIsKeptInItsFile) {
  {
    // The inner scope destroys this recorder before the file is opened again, so the values
    // checked below come from the disk.
    TimeTrackerRecorder recorder(File(), _clock, Named("en-US"));
    EXPECT_EQ(recorder.Open(), TimeTrackerOpenStatus::Fresh);
    recorder.Info().AllTasks = {TimeTrackerTask("Levels"), TimeTrackerTask("Audio")};
    recorder.Info().CurrentTaskIndex = 1;
    recorder.RecordActivity();
    _clock.Advance(4min);
    recorder.RecordActivity();
    ASSERT_TRUE(recorder.Save());
  }
  TimeTrackerRecorder reopened(File(), _clock, Named("en-US"));
  ASSERT_EQ(reopened.Open(), TimeTrackerOpenStatus::Read);
  // The clock is not part of the stored data, so a record read from the file must be tied to the
  // recorder's own clock again.
  EXPECT_EQ(&reopened.Info().Clock(), &_clock);
  EXPECT_EQ(reopened.Info().GetTotalTimeOnProject(), 4min);
  EXPECT_EQ(reopened.Info().CurrentTask().TaskName, "Audio");
  EXPECT_EQ(reopened.Info().CurrentTask().GetTimeSpendOnTask(), 4min);
  EXPECT_EQ(reopened.Info().GetCurrentDailyTimeOnProject(), 4min);
  EXPECT_EQ(reopened.Info().Last100Triggers.size(), 2u);
  EXPECT_TRUE(engine::AtomicFile::LeftoverTemporaries(File()).empty());
  EXPECT_EQ(_log.CountLevel(engine::LogLevel::Warning), 0);
}

TEST_F(TimeTrackerRecorderTest, ADamagedFileIsKeptAsideAndTrackingStartsAfresh) {
  // The text stops inside an element, as a write that was cut short would leave it.
  const std::string damaged = "<TimeTrackerInfo><TotalTimeSpendOnProject>12";
  // The second round finds the first round's copy still there, so the file moves to a name ending
  // in -2 and the earlier copy survives.
  for (const char* aside : {"TimeTracker.xml.damaged", "TimeTracker.xml.damaged-2"}) {
    SCOPED_TRACE(aside);
    WriteFile(File(), damaged);
    TimeTrackerRecorder recorder = Recorder();
    EXPECT_EQ(recorder.Open(), TimeTrackerOpenStatus::Damaged);
    EXPECT_EQ(recorder.DamagedFile(), _folder / aside);
    EXPECT_EQ(ReadFile(_folder / aside), damaged);
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(recorder.Info().TotalTimeSpendOnProject, 0);
    ASSERT_EQ(_log.CountLevel(engine::LogLevel::Warning), 1);
    EXPECT_NE(_log.Entries()[0].message.find("is damaged"), std::string::npos);
    // Without this the second round would count two warnings where it expects its own one.
    _log.Clear();
    EXPECT_TRUE(recorder.Save());
  }
  EXPECT_EQ(ReadFile(_folder / "TimeTracker.xml.damaged"), damaged) << "a second damage keeps the first copy";

  WriteFile(File(), "");
  TimeTrackerRecorder recorder = Recorder();
  EXPECT_EQ(recorder.Open(), TimeTrackerOpenStatus::Damaged) << "an empty file is no record";
}

TEST_F(TimeTrackerRecorderTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  // A directory at the path makes the read fail whatever the user's permissions are, and the file
  // inside it shows whether anything was replaced.
  std::filesystem::create_directories(File());  // in the file's place: exists, cannot be read
  WriteFile(File() / "keep", "mine");
  TimeTrackerRecorder recorder = Recorder();
  EXPECT_EQ(recorder.Open(), TimeTrackerOpenStatus::Unreadable);
  // Activity is still accepted after the failed open; only the save is refused.
  recorder.RecordActivity();
  EXPECT_FALSE(recorder.Save());
  EXPECT_EQ(ReadFile(File() / "keep"), "mine");
  EXPECT_EQ(_log.CountLevel(engine::LogLevel::Warning), 2);
}

TEST_F(TimeTrackerRecorderTest, FocusAndQuitAreTriggersAndSaveTheRecord) {
  engine::Engine engine;
  TimeTrackerRecorder recorder = Recorder();
  ASSERT_EQ(recorder.Open(), TimeTrackerOpenStatus::Fresh);
  recorder.Attach(engine.App());
  // Reads the total from the file, not from the recorder under test. The -1 tells a file that was
  // not read from a stored total of zero.
  const auto savedTotal = [&] {
    TimeTrackerRecorder reader = Recorder();
    return reader.Open() == TimeTrackerOpenStatus::Read ? reader.Info().GetTotalTimeOnProject()
                                                        : TimeTrackerDuration(-1);
  };

  engine.App().SetFocus(true);  // starts the session
  _clock.Advance(3min);
  recorder.RecordActivity();
  _clock.Advance(1min);
  engine.App().SetFocus(false);  // a trigger, and the record is written
  EXPECT_EQ(savedTotal(), 4min);

  _clock.Advance(2min);
  engine.App().SetFocus(true);  // a short absence counts as work
  EXPECT_EQ(recorder.Info().GetTotalTimeOnProject(), 6min);

  _clock.Advance(30min);  // idle beyond the maximum gap: nothing counts
  engine.App().SetFocus(false);
  EXPECT_EQ(savedTotal(), 6min);

  // The new limit applies from the next trigger on, without attaching again. The 40 minute gap now
  // fits within 60, so the total goes from 6 to 46 minutes.
  recorder.Settings().MaximumMinutesBetweenTriggers = 60;
  _clock.Advance(40min);
  engine.App().Quit();  // the quit notice is the last trigger
  EXPECT_EQ(savedTotal(), 46min);
  // The six are focus gained, the recorded activity, focus lost, gained and lost again, and the
  // quit. The one after the idle half hour is listed although its gap added nothing.
  EXPECT_EQ(recorder.Info().Last100Triggers.size(), 6u);

  recorder.Detach();
  engine.App().SetFocus(true);
  EXPECT_EQ(recorder.Info().Last100Triggers.size(), 6u) << "a detached recorder hears nothing";
}

}  // namespace
}  // namespace vesk
