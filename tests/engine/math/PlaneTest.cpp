/*
 * Pins down the plane as a unit normal and an offset, where a point's signed distance is
 * dot(normal, point) + distance, and checks the ray cast against it.
 */
#include "engine/math/Plane.h"

#include <gtest/gtest.h>

#include "engine/math/Ray.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using engine::testing::Near;

TEST(PlaneTest, SignedDistanceAndSides) {
  const Plane floor(Vector3(0, 2, 0), Vector3(5, 1, 5));
  EXPECT_TRUE(ExactlyEqual(floor.normal, Vector3::up));
  // The normal (0, 2, 0) is scaled to length 1 first, so the offset is -dot((0, 1, 0), (5, 1, 5))
  // = -1.
  EXPECT_FLOAT_EQ(floor.distance, -1.0f);
  EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({0, 3, 0}), 2.0f);
  EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({0, -1, 0}), -2.0f);
  EXPECT_TRUE(floor.GetSide({0, 3, 0}));
  // A point exactly on the plane does not count as on the positive side.
  EXPECT_FALSE(floor.GetSide({0, 1, 0}));
  EXPECT_FALSE(floor.SameSide({0, 3, 0}, {0, 0, 0}));
  EXPECT_TRUE(Near(floor.ClosestPointOnPlane({4, 7, -2}), {4, 1, -2}));
  EXPECT_FLOAT_EQ(floor.flipped().GetDistanceToPoint({0, 3, 0}), -2.0f);
  // Three points: the normal follows Cross(b - a, c - a).
  const Plane wall({0, 0, 0}, {0, 1, 0}, {1, 0, 0});
  EXPECT_TRUE(Near(wall.normal, Vector3::back));
}

TEST(PlaneTest, RaycastFindsTheCrossingInFront) {
  const Plane floor(Vector3::up, 0.0f);
  struct Case {
    Ray ray;
    bool hit;
    float enter;
  };
  const Case cases[] = {
      {Ray({0, 5, 0}, {0, -1, 0}), true, 5},
      {Ray({0, 5, 0}, {0, -1, 1}), true, 7.0710678f},
      {Ray({0, 5, 0}, {0, 1, 0}), false, -5},
      {Ray({0, 5, 0}, {1, 0, 0}), false, 0},
  };
  for (const Case& c : cases) {
    // A miss writes enter too: -5 for a plane behind the ray, 0 for a parallel ray. Starting at
    // 123 exposes a call that leaves it untouched.
    float enter = 123;
    EXPECT_EQ(floor.Raycast(c.ray, enter), c.hit);
    EXPECT_NEAR(enter, c.enter, 1e-4f);
    if (c.hit) {
      EXPECT_NEAR(c.ray.GetPoint(enter).y, 0.0f, 1e-4f);
    }
  }
  EXPECT_TRUE(Near(Ray({1, 1, 1}, {0, 0, 5}).direction, Vector3::forward));
}

}  // namespace
}  // namespace engine
