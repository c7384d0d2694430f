// World <-> integer conversions: single-precision products truncated toward
// zero, saturating far outside any level.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "carving/VectorEx.h"

namespace vesk {
namespace {

TEST(VectorExTest, ToVector2iTruncatesTheSinglePrecisionProduct) {
  struct Case {
    float value;
    std::int64_t expected;
  };
  const Case cases[] = {
      {0.123456f, 12345},
      {-0.000019f, -1},  // toward zero, not down
      {0.7f, 70000},     // 0.7f x 1e5 is 69999.9988 in double; single precision rounds it up
      {2.5f, 250000},
      {-3.000004f, -300000},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {std::numeric_limits<float>::infinity(), VectorEx::kMaxUnits},
      {-1e30f, -VectorEx::kMaxUnits},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The value goes through X of the two-dimensional overload and Y of the three-dimensional one,
    // so both overloads and both axes must truncate alike: 0.123456 gives 12345.6, stored as
    // 12345. NaN must become 0 and infinity the limit, since converting either straight to an
    // integer is undefined.
    EXPECT_EQ(VectorEx::ToVector2i(engine::Vector2(c.value, -c.value)).X, c.expected);
    EXPECT_EQ(VectorEx::ToVector2i(engine::Vector3(1, c.value, 9)).Y, c.expected);
  }
}

TEST(VectorExTest, IntegerPointsConvertBackDividedAndFlat) {
  // Dividing by 100000 gives 1.5 and -0.25, and the three-dimensional forms fill z with 0.
  const ClipperLib::IntPoint p(150000, -25000);
  EXPECT_EQ(VectorEx::ToVector3f(p), engine::Vector3(1.5f, -0.25f, 0));
  EXPECT_EQ(VectorEx::ToVector2f(p), engine::Vector2(1.5f, -0.25f));
  EXPECT_EQ(VectorEx::ToVector3f(engine::Vector2(1, 2)), engine::Vector3(1, 2, 0));
}

TEST(VectorExTest, LineAndCross) {
  const VectorEx::Line line(engine::Vector2(0, 1), engine::Vector2(2, 1));
  EXPECT_FLOAT_EQ(line.angle, 0);
  // The point lies past the segment's end at x = 2, so 3 is the distance to the endless line y =
  // 1; the nearest end would be about 4.24 away.
  EXPECT_FLOAT_EQ(line.GetDistance(engine::Vector2(5, -2)), 3);
  const VectorEx::Line steep(engine::Vector2(0, 0), engine::Vector2(0, -1));
  EXPECT_FLOAT_EQ(steep.angle, -90);
  EXPECT_FLOAT_EQ(VectorEx::Line(ClipperLib::IntPoint(0, 0), ClipperLib::IntPoint(0, 5)).angle, 0);
  // 1 x 4 - 2 x 3 = -2. With a scalar s the result is (s x y, -s x x), here (6, -3).
  EXPECT_FLOAT_EQ(VectorEx::Cross(engine::Vector2(1, 2), engine::Vector2(3, 4)), -2);
  EXPECT_EQ(VectorEx::Cross(engine::Vector2(1, 2), 3.0f), engine::Vector2(6, -3));
}

}  // namespace
}  // namespace vesk
