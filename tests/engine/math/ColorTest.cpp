/*
 * Checks colour conversion between RGB and HSV, blending and the two kinds of equality.
 * Conversions are tested both on a table of known values and by a round trip over a grid, so an
 * error that cancels out in the round trip still fails against the table. Hue is a fraction of a
 * full turn from 0 up to but not including 1, and alpha is not carried through HSV.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

::testing::AssertionResult NearColor(const Color& actual, const Color& expected, float tolerance = 1e-5f) {
  // Alpha is compared like the other channels, so a conversion that returned the wrong opacity
  // fails too.
  for (int i = 0; i < 4; ++i)
    if (std::fabs(actual[i] - expected[i]) > tolerance)
      return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                           << actual.a << ") differs from (" << expected.r << ", " << expected.g
                                           << ", " << expected.b << ", " << expected.a << ")";
  return ::testing::AssertionSuccess();
}

struct HsvCase {
  Color rgb;
  float h, s, v;
};

TEST(ColorTest, HsvConversionBothWays) {
  const HsvCase cases[] = {
      {{1, 0, 0}, 0, 1, 1},
      {{1, 1, 0}, 1.0f / 6, 1, 1},
      {{0, 1, 0}, 1.0f / 3, 1, 1},
      {{0, 1, 1}, 0.5f, 1, 1},
      {{0, 0, 1}, 2.0f / 3, 1, 1},
      {{1, 0, 1}, 5.0f / 6, 1, 1},
      {{1, 0, 0.2f}, 1 - 0.2f / 6, 1, 1},
      {{0.5f, 0.25f, 0.25f}, 0, 0.5f, 0.5f},
      {{0.2f, 0.4f, 0.8f}, 0.6111111f, 0.75f, 0.8f},
      {{0.5f, 0.5f, 0.5f}, 0, 0, 0.5f},
      {{0, 0, 0}, 0, 0, 0},
      {{1, 1, 1}, 0, 0, 1},
  };
  // For (0.2, 0.4, 0.8) the largest channel is 0.8 and the spread 0.6, so s = 0.6 / 0.8 = 0.75 and
  // h = (4 + (0.2 - 0.4) / 0.6) / 6 = 0.6111. Greys have no spread, and their hue is defined as 0.
  for (const HsvCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rgb.r << ", " << c.rgb.g << ", " << c.rgb.b);
    // Starting values outside the valid range make an output that was not written fail the checks.
    float h = -1, s = -1, v = -1;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5f);
    EXPECT_NEAR(s, c.s, 1e-5f);
    EXPECT_NEAR(v, c.v, 1e-5f);
    EXPECT_TRUE(NearColor(Color::HSVToRGB(h, s, v), c.rgb));
  }
}

TEST(ColorTest, HsvRoundTripsOverTheWholeCube) {
  // Steps of 0.125 are exact in binary, so the loops land on 1.0 exactly and include the faces of
  // the cube.
  for (float r = 0; r <= 1.0f; r += 0.125f)
    for (float g = 0; g <= 1.0f; g += 0.125f)
      for (float b = 0; b <= 1.0f; b += 0.125f) {
        float h, s, v;
        Color::RGBToHSV({r, g, b, 0.3f}, h, s, v);
        ASSERT_GE(h, 0.0f);
        ASSERT_LT(h, 1.0f);
        ASSERT_TRUE(NearColor(Color::HSVToRGB(h, s, v), {r, g, b, 1.0f}, 1e-5f)) << r << " " << g << " " << b;
      }
}

TEST(ColorTest, HsvToRgbWrapsHueAndClampsOnlyWithoutHdr) {
  EXPECT_TRUE(NearColor(Color::HSVToRGB(1.0f, 1, 1), Color::red));
  // Whole turns are dropped: 4/3 becomes 1/3, green, and below -1/3 becomes 2/3, blue. A NaN hue
  // counts as 0.
  EXPECT_TRUE(NearColor(Color::HSVToRGB(1.0f + 1.0f / 3, 1, 1), Color::green));
  EXPECT_TRUE(NearColor(Color::HSVToRGB(-1.0f / 3, 1, 1), Color::blue));
  EXPECT_TRUE(NearColor(Color::HSVToRGB(NAN, 1, 1), Color::red));
  // With v = 2 and s = 0.5 the channels run from 2 * (1 - 0.5) = 1 up to 2. Passing false caps
  // them at 1, which turns this red into white.
  EXPECT_TRUE(NearColor(Color::HSVToRGB(0, 0.5f, 2.0f), {2, 1, 1, 1}));
  EXPECT_TRUE(NearColor(Color::HSVToRGB(0, 0.5f, 2.0f, false), {1, 1, 1, 1}));
}

TEST(ColorTest, LerpAndEquality) {
  EXPECT_TRUE(NearColor(Color::Lerp(Color::clear, Color::white, 0.5f), {0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_TRUE(NearColor(Color::Lerp(Color::black, Color::white, 4.0f), Color::white));
  // Alpha stays 1 because both ends have alpha 1; the other channels extrapolate to 2.
  EXPECT_TRUE(NearColor(Color::LerpUnclamped(Color::black, Color::white, 2.0f), {2, 2, 2, 1}));
  // Equality tolerates differences below 1e-5 in length only.
  EXPECT_TRUE(Color(0.1f, 0.2f, 0.3f, 1) == Color(0.1f, 0.2f, 0.300001f, 1));
  EXPECT_FALSE(Color(0.1f, 0.2f, 0.3f, 1) == Color(0.1f, 0.2f, 0.3001f, 1));
  EXPECT_TRUE(ExactlyEqual(Color(0.1f, 0.2f, 0.3f), Color(0.1f, 0.2f, 0.3f, 1.0f)));
  EXPECT_TRUE(ExactlyEqual(Color{}, Color::clear));
}

}  // namespace
}  // namespace engine
