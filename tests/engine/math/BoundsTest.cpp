/*
 * Checks the axis-aligned box on small integer cases whose results can be worked out by hand. The
 * box is held as a centre and half-size extents, while the constructor takes the full size, and
 * the tests move between these and the min and max corners. Growing, containment, overlap and ray
 * tests build on that form, with faces counted as part of the box.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include "engine/math/Ray.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using engine::testing::Near;

TEST(BoundsTest, CentreAndExtentsDescribeTheBox) {
  const Bounds box({1, 2, 3}, {2, 4, 6});
  EXPECT_TRUE(ExactlyEqual(box.extents, {1, 2, 3}));
  EXPECT_TRUE(ExactlyEqual(box.min(), {0, 0, 0}));
  EXPECT_TRUE(ExactlyEqual(box.max(), {2, 4, 6}));
  Bounds other;
  // The centre is the midpoint, (-1 + 3) / 2 = 1 in x, and the size the difference, 3 - (-1) = 4.
  other.SetMinMax({-1, -1, -1}, {3, 1, 1});
  EXPECT_TRUE(ExactlyEqual(other.center, {1, 0, 0}));
  EXPECT_TRUE(ExactlyEqual(other.size(), {4, 2, 2}));
  EXPECT_TRUE(Bounds() == Bounds(Vector3::zero, Vector3::zero));
}

TEST(BoundsTest, EncapsulateGrowsOnlyAsNeeded) {
  Bounds box({0, 0, 0}, {2, 2, 2});
  box.Encapsulate(Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_TRUE(box == Bounds({0, 0, 0}, {2, 2, 2}));
  box.Encapsulate(Vector3(3, 0, 0));
  EXPECT_TRUE(ExactlyEqual(box.min(), {-1, -1, -1}));
  EXPECT_TRUE(ExactlyEqual(box.max(), {3, 1, 1}));
  box.Encapsulate(Bounds({0, -5, 0}, {1, 2, 1}));
  EXPECT_TRUE(ExactlyEqual(box.min(), {-1, -6, -1}));
  EXPECT_TRUE(ExactlyEqual(box.max(), {3, 1, 1}));
  // Growing the empty box at the origin keeps the origin inside.
  Bounds empty;
  // A default box is a point at the origin, not an empty set, so the result spans 0 to 6 and not 4
  // to 6. To get a tight union, start from the first real box.
  empty.Encapsulate(Bounds({5, 5, 5}, {2, 2, 2}));
  EXPECT_TRUE(ExactlyEqual(empty.min(), {0, 0, 0}));
  EXPECT_TRUE(ExactlyEqual(empty.max(), {6, 6, 6}));
  // The amount is added to the total size, so each face moves by half of it: max goes from (3, 1,
  // 1) to (4, 2, 2).
  box.Expand(2);
  EXPECT_TRUE(ExactlyEqual(box.max(), {4, 2, 2}));
}

TEST(BoundsTest, ContainsClosestPointAndIntersects) {
  const Bounds box({0, 0, 0}, {2, 2, 2});
  struct Case {
    Vector3 point;
    bool inside;
    Vector3 closest;
  };
  const Case cases[] = {
      {{0, 0, 0}, true, {0, 0, 0}},
      {{1, 1, 1}, true, {1, 1, 1}},  // corners included
      {{1.001f, 0, 0}, false, {1, 0, 0}},
      {{5, -5, 0.5f}, false, {1, -1, 0.5f}},
      {{0, 0, -3}, false, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.point.x << ", " << c.point.y << ", " << c.point.z);
    EXPECT_EQ(box.Contains(c.point), c.inside);
    EXPECT_TRUE(Near(box.ClosestPoint(c.point), c.closest));
  }
  // The closest point is (1, 0, 0), 2 away, and the result is squared: 4.
  EXPECT_FLOAT_EQ(box.SqrDistance({3, 0, 0}), 4.0f);
  EXPECT_TRUE(box.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching faces
  EXPECT_TRUE(box.Intersects(Bounds({0, 0, 0}, {0.5f, 0.5f, 0.5f})));
  EXPECT_FALSE(box.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
  EXPECT_FALSE(box.Intersects(Bounds({0, 0, 3}, {2, 2, 2})));
}

TEST(BoundsTest, IntersectRayReportsTheEntryDistance) {
  const Bounds box({0, 0, 10}, {2, 2, 2});
  float distance = -1;
  EXPECT_TRUE(box.IntersectRay(Ray({0, 0, 0}, {0, 0, 1}), distance));
  EXPECT_FLOAT_EQ(distance, 9.0f);
  // A ray starting inside the box hits at distance 0, not at the exit face.
  EXPECT_TRUE(box.IntersectRay(Ray({0, 0, 10}, {1, 0, 0}), distance));
  EXPECT_FLOAT_EQ(distance, 0.0f);
  EXPECT_FALSE(box.IntersectRay(Ray({0, 0, 0}, {0, 0, -1})));
  // This ray runs parallel to the y faces at y = 2, outside the span of -1 to 1, so no distance
  // along it can hit.
  EXPECT_FALSE(box.IntersectRay(Ray({0, 2, 0}, {0, 0, 1})));
  EXPECT_TRUE(box.IntersectRay(Ray({-5, 0, 5}, {1, 0, 1})));
}

}  // namespace
}  // namespace engine
