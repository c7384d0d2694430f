/*
 * Parses argument lists into presenter options and checks both outcomes. Recognised options are
 * stored, other arguments land in rest in their original order, and a refused list returns false
 * with a message in error.
 */
#include "engine/presenter/PresenterOptions.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PresenterOptionsTest, ReadsItsOptionsAndLeavesTheRest) {
  PresenterOptions options;
  std::vector<std::string> rest;
  std::string error;
  ASSERT_TRUE(PresenterOptions::Parse({"--levels", "3", "--screenshot", "out.png", "--frames", "12", "--headless"},
                                      options, rest, error));
  EXPECT_EQ(options.screenshotPath, "out.png");
  EXPECT_EQ(options.frames, 12);
  EXPECT_EQ(options.windowMode, WindowMode::Headless);
  EXPECT_EQ(rest, (std::vector<std::string>{"--levels", "3"}));

  PresenterOptions defaults;
  // Emptied so that arguments left over from the first parse do not carry into this one.
  rest.clear();
  ASSERT_TRUE(PresenterOptions::Parse({"--window"}, defaults, rest, error));
  EXPECT_EQ(defaults.windowMode, WindowMode::Window);
  EXPECT_EQ(defaults.frames, 1);
  EXPECT_TRUE(defaults.screenshotPath.empty());
}

TEST(PresenterOptionsTest, RefusesMissingOrInvalidValues) {
  // The frame count must be a whole positive number that fits an int: 3x has trailing text, and
  // 99999999999 overflows 32 bits. The last case asks for two window modes at once.
  const std::vector<std::vector<std::string>> cases = {
      {"--screenshot"},          {"--frames"},         {"--frames", "0"},        {"--frames", "-2"},
      {"--frames", "3x"},        {"--frames", ""},     {"--frames", "99999999999"}, {"--window", "--headless"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
    PresenterOptions options;
    std::vector<std::string> rest;
    std::string error;
    EXPECT_FALSE(PresenterOptions::Parse(args, options, rest, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace engine
