/*
 * Checks the 2D vector's angle signs, its treatment of very short vectors, clamped steps,
 * conversion to and from 3D, and smoothing.
 */
#include "engine/math/Vector2.h"

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(Vector2Test, AnglesTurnCounterClockwisePositive) {
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-3f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-3f);
  EXPECT_NEAR(Vector2::Angle({1, 1}, {-1, 1}), 90.0f, 1e-3f);
  // A zero vector has no direction; the angle is defined as exactly 0 instead of NaN.
  EXPECT_EQ(Vector2::Angle(Vector2::zero, Vector2::up), 0.0f);
  EXPECT_TRUE(ExactlyEqual(Vector2::Perpendicular({2, 1}), Vector2(-1, 2)));
}

TEST(Vector2Test, LengthRulesAndSteps) {
  // A length of 1e-6 is too short to give a reliable direction, so the result is zero.
  EXPECT_TRUE(ExactlyEqual(Vector2(0, 1e-6f).normalized(), Vector2::zero));
  EXPECT_TRUE(Vector2(3, 4).normalized() == Vector2(0.6f, 0.8f));
  EXPECT_TRUE(Vector2::ClampMagnitude({6, 8}, 5) == Vector2(3, 4));
  // t = 3 is clamped to 1, which gives the end point.
  EXPECT_TRUE(Vector2::Lerp({0, 0}, {2, 4}, 3) == Vector2(2, 4));
  EXPECT_TRUE(Vector2::MoveTowards({0, 0}, {0, 10}, 4) == Vector2(0, 4));
  EXPECT_TRUE(Vector2::Reflect({1, -1}, Vector2::up) == Vector2(1, 1));
  EXPECT_TRUE(static_cast<Vector3>(Vector2(1, 2)) == Vector3(1, 2, 0));
  EXPECT_TRUE(Vector2(Vector3(1, 2, 3)) == Vector2(1, 2));
}

TEST(Vector2Test, SmoothDampFollowsTheScalarForm) {
  Vector2 velocity;
  Vector2 value = Vector2::SmoothDamp({0, 0}, {0, 1}, velocity, 0.005f, Mathf::Infinity, 1.0f / 60.0f);
  // The second step starts from the velocity the first one wrote back, so both value and velocity
  // must be carried between calls.
  value = Vector2::SmoothDamp(value, {0, 1}, velocity, 0.005f, Mathf::Infinity, 1.0f / 60.0f);
  EXPECT_NEAR(value.y, 0.99851f, 2e-4f);
  EXPECT_EQ(value.x, 0.0f);
}

}  // namespace
}  // namespace engine
