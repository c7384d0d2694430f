/*
 * Checks the text formats of the remote tools in both directions: splitting a received message
 * into type and data, reading haptic settings from the data, and writing touch and screen-size
 * data. The parsers report bad input as an empty optional, so the tables pair each text with a
 * value or with none.
 */
#include "devtools/remote/RemoteText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vesk {
namespace {

// A missing underscore is a failure, but an empty part is not: "sch" gives nothing, while "sch_"
// gives type "sch" with empty data.
TEST(RemoteTextTest, SplitKeepsOnlyTheFieldBetweenTheFirstTwoUnderscores) {
  struct Case {
    const char* text;
    std::optional<std::pair<std::string, std::string>> expected;
  };
  const Case cases[] = {
      {"vh_Success", std::pair{"vh", "Success"}},
      {"pn_Host_A", std::pair{"pn", "Host"}},
      {"sch_", std::pair{"sch", ""}},
      {"_x_y", std::pair{"", "x"}},
      {"sch", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto split = SplitRemoteText(c.text);
    ASSERT_EQ(split.has_value(), c.expected.has_value()) << c.text;
    if (!split) continue;
    EXPECT_EQ(split->type, c.expected->first) << c.text;
    EXPECT_EQ(split->data, c.expected->second) << c.text;
  }
}

TEST(RemoteTextTest, ContinuousHapticDataNeedsFourReadableFields) {
  const auto parsed = ParseContinuousHapticData("0.5-0.25-1.5-Warning-extra");
  ASSERT_TRUE(parsed);
  EXPECT_FLOAT_EQ(parsed->intensity, 0.5f);
  EXPECT_FLOAT_EQ(parsed->sharpness, 0.25f);
  EXPECT_FLOAT_EQ(parsed->durationSeconds, 1.5f);
  EXPECT_EQ(parsed->fallback, engine::HapticKind::Warning);
  // The kind may also be given as a number; 4 reads as LightImpact.
  EXPECT_EQ(ParseContinuousHapticData("1-1-2-4")->fallback, engine::HapticKind::LightImpact);

  // Among the refused texts are a decimal comma, an empty second field, a kind in the wrong case,
  // a value too large for a float and a number with a trailing space.
  for (const char* bad : {"", "0.5-0.25-1.5", "0,5-0.25-1.5-Warning", "x-0.25-1.5-Warning", "0.5-0.25-1.5-warning",
                          "0.5--1.5-Warning", "nan-0.25-1.5-Warning", "0.5-0.25-1e99-Warning", "0.5 -1-1-None"})
    EXPECT_FALSE(ParseContinuousHapticData(bad)) << bad;
}

TEST(RemoteTextTest, TouchDataWritesOneDecimalAndSkipsCancelledTouches) {
  using engine::TouchPhase;
  struct Case {
    TouchPhase phase;
    engine::Vector2 at;
    std::optional<std::string> expected;
  };
  // Coordinates are rounded, not cut: 1.96 becomes 2.0 and 12.34 becomes 12.3.
  const Case cases[] = {
      {TouchPhase::Moved, {540.0f, 960.5f}, "touchMoved-(540.0, 960.5)"},
      {TouchPhase::Began, {0.0f, 12.34f}, "touchBegan-(0.0, 12.3)"},
      {TouchPhase::Stationary, {1.96f, 3.0f}, "touchStationary-(2.0, 3.0)"},
      {TouchPhase::Ended, {-4.0f, 7.04f}, "touchEnded-(-4.0, 7.0)"},
      {TouchPhase::Canceled, {1.0f, 1.0f}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTouchData(c.phase, c.at), c.expected) << static_cast<int>(c.phase);
  EXPECT_EQ(FormatScreenSizeData(1080, 1920), "1080-1920");
}

}  // namespace
}  // namespace vesk
