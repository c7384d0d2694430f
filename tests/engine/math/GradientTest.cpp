/*
 * Checks that a gradient evaluates colour and alpha from two independent key lists and joins the
 * results. SetKeys replaces both lists and puts the colour keys in time order, and Evaluate clamps
 * the time, holds the end keys outside their span and blends linearly between neighbours. The
 * remaining cases cover missing keys, shared times and a NaN time.
 */
#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

::testing::AssertionResult NearColor(const Color& actual, const Color& expected) {
  for (int i = 0; i < 4; ++i)
    if (std::fabs(actual[i] - expected[i]) > 1e-5f)
      return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                           << actual.a << ") differs from (" << expected.r << ", " << expected.g
                                           << ", " << expected.b << ", " << expected.a << ")";
  return ::testing::AssertionSuccess();
}

TEST(GradientTest, NewGradientIsOpaqueWhite) {
  const Gradient gradient;
  for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f}) EXPECT_TRUE(NearColor(gradient.Evaluate(t), Color::white)) << t;
}

TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
  Gradient gradient;
  const GradientColorKey colors[] = {{Color::blue, 1.0f}, {Color::red, 0.2f}, {{0, 1, 0, 0}, 0.6f}};
  const GradientAlphaKey alphas[] = {{1.0f, 0.0f}, {0.0f, 0.5f}};
  // Keys are passed out of order on purpose. The green colour key has alpha 0, which must have no
  // effect, since opacity comes from the alpha keys.
  gradient.SetKeys(colors, alphas);
  ASSERT_EQ(gradient.colorKeys().size(), 3u);
  EXPECT_EQ(gradient.colorKeys()[0].time, 0.2f);
  struct Case {
    float time;
    Color expected;
  };
  const Case cases[] = {
      {-3.0f, {1, 0, 0, 1}},     // clamped to 0: before the first colour key
      {0.0f, {1, 0, 0, 1}},
      {0.2f, {1, 0, 0, 0.6f}},
      {0.4f, {0.5f, 0.5f, 0, 0.2f}},
      {0.5f, {0.25f, 0.75f, 0, 0}},
      {0.8f, {0, 0.5f, 0.5f, 0}},
      {1.0f, {0, 0, 1, 0}},
      {7.0f, {0, 0, 1, 0}},
      {NAN, {1, 0, 0, 1}},
  };
  // At 0.4 the colour is halfway from red (0.2) to green (0.6), while alpha has gone 0.4 / 0.5 of
  // the way from 1 to 0, leaving 0.2. Past 0.5 alpha holds at 0. A NaN time acts as 0.
  for (const Case& c : cases) EXPECT_TRUE(NearColor(gradient.Evaluate(c.time), c.expected)) << "at " << c.time;
}

TEST(GradientTest, SingleAndMissingKeys) {
  Gradient gradient;
  const GradientColorKey one[] = {{{0.2f, 0.4f, 0.6f, 1}, 0.5f}};
  // A lone colour key applies at both ends of the range, and an empty alpha list means fully
  // opaque.
  gradient.SetKeys(one, {});
  EXPECT_TRUE(NearColor(gradient.Evaluate(0.0f), {0.2f, 0.4f, 0.6f, 1}));
  EXPECT_TRUE(NearColor(gradient.Evaluate(1.0f), {0.2f, 0.4f, 0.6f, 1}));
  // Stops at one time make a hard edge, the later one winning past it.
  const GradientColorKey edge[] = {{Color::black, 0.5f}, {Color::white, 0.5f}};
  gradient.SetKeys(edge, {});
  EXPECT_TRUE(NearColor(gradient.Evaluate(0.49f), Color::black));
  EXPECT_TRUE(NearColor(gradient.Evaluate(0.51f), Color::white));
  // Evaluating at the shared time gives one of the two stops, never a NaN.
  const Color at = gradient.Evaluate(0.5f);
  // The two stops have no time between them, so a plain blend would divide zero by zero.
  EXPECT_FALSE(std::isnan(at.r));
}

}  // namespace
}  // namespace engine
