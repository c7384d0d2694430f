/*
 * Checks that a rectangle stored as corner and size keeps the right edges fixed when one is moved,
 * and which borders count as inside.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RectTest, EdgesAndCentre) {
  Rect r(10, 20, 30, 40);
  EXPECT_TRUE(ExactlyEqual(r.center(), {25, 40}));
  EXPECT_TRUE(ExactlyEqual(r.max(), {40, 60}));
  EXPECT_TRUE(Rect::MinMaxRect(10, 20, 40, 60) == r);
  r.SetXMin(0);
  // Moving the left edge keeps the right one at 40, so the width grows from 30 to 40.
  EXPECT_TRUE(r == Rect(0, 20, 40, 40));
  r.SetYMax(100);
  EXPECT_TRUE(r == Rect(0, 20, 40, 80));
  r.SetCenter({0, 0});
  // Recentring keeps the size: 0 - 40 / 2 = -20 and 0 - 80 / 2 = -40.
  EXPECT_TRUE(r == Rect(-20, -40, 40, 80));
  EXPECT_TRUE(ExactlyEqual(r.NormalizedToPoint({0.5f, 1}), {0, 40}));
}

TEST(RectTest, ContainsAndOverlaps) {
  const Rect r(0, 0, 10, 10);
  struct Case {
    Vector2 point;
    bool inside;
  };
  // The minimum edges belong to the rectangle, the maximum edges do not.
  const Case cases[] = {{{0, 0}, true}, {{5, 9.99f}, true}, {{10, 5}, false}, {{-0.01f, 5}, false}};
  for (const Case& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
  // A negative size covers the same area on the other side of the corner.
  EXPECT_TRUE(Rect(10, 10, -10, -10).Contains({5, 5}));
  EXPECT_TRUE(r.Overlaps(Rect(9, 9, 5, 5)));
  EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));  // edges touching only
  EXPECT_TRUE(r.Overlaps(Rect(12, 12, -5, -5)));
}

}  // namespace
}  // namespace engine
