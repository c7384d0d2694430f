/*
 * Checks that a log capture records lines only during its own lifetime, keeps their level and
 * context, and can be destroyed without breaking later logging.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Log, CaptureSeesLinesWithLevelAndContextOnlyWhileItLives) {
  Log::SetConsoleEnabled(false);
  // Just the pointer's value is compared, so an arbitrary non-null address will do; nothing here
  // dereferences it.
  const auto* context = reinterpret_cast<const Object*>(0x10);
  Log::Warning("before");
  {
    LogCapture capture;
    Log::Info("one");
    Log::Warning("two", context);
    Log::Error("two");
    EXPECT_EQ(capture.Count(LogLevel::Warning, "two"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "two"), 1);
    EXPECT_FALSE(capture.Contains(LogLevel::Warning, "before"));
    ASSERT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(capture.Entries()[1].context, context);
    capture.Clear();
    EXPECT_EQ(capture.CountLevel(LogLevel::Info), 0);
  }
  Log::Info("after nobody listens");  // must not touch the destroyed capture
  Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine
