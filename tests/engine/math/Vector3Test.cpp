/*
 * Checks the 3D vector operations that rotations, planes and movement code build on. The tables
 * focus on inputs where a plain formula breaks down: vectors too short to normalise, parallel or
 * opposite directions, and zero operands. The smoothing test runs the vector form beside the
 * scalar one, passing value and velocity from step to step, then checks that the target is not
 * overshot and that the speed limit applies to the whole vector.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using engine::testing::Near;

TEST(Vector3Test, NormalizeDropsTooShortVectors) {
  struct Case {
    Vector3 in;
    Vector3 expected;
  };
  // The cut-off is a length of 1e-5: that length itself still gives zero, while 2e-5 is scaled up
  // to a unit vector.
  const Case cases[] = {
      {{3, 0, 4}, {0.6f, 0, 0.8f}},
      {{0, -2e-5f, 0}, {0, -1, 0}},
      {{0, 1e-5f, 0}, {0, 0, 0}},
      {{1e-6f, 1e-6f, 1e-6f}, {0, 0, 0}},
      {{0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.in.x << ", " << c.in.y << ", " << c.in.z);
    EXPECT_TRUE(Near(c.in.normalized(), c.expected));
    Vector3 v = c.in;
    v.Normalize();
    EXPECT_TRUE(ExactlyEqual(v, c.in.normalized()));
  }
}

TEST(Vector3Test, CrossAndAnglesFollowTheLeftHandedAxes) {
  EXPECT_TRUE(ExactlyEqual(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward));
  EXPECT_TRUE(ExactlyEqual(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right));
  struct Case {
    Vector3 from, to, axis;
    float angle, signedAngle;
  };
  // The sign comes from which side of the axis the cross product lies on, so the third row turns
  // negative with the axis pointing down. Opposite vectors have a zero cross product, and that
  // counts as positive: 180, not 0 or -180.
  const Case cases[] = {
      // From forward to right is a positive turn about up.
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 90, 90},
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, 90, -90},
      {{0, 0, 1}, {1, 0, 1}, {0, -1, 0}, 45, -45},
      {{1, 0, 0}, {-2, 0, 0}, {0, 1, 0}, 180, 180},
      {{1, 2, 3}, {2, 4, 6}, {0, 1, 0}, 0, 0},
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from.x << "," << c.from.y << "," << c.from.z << " -> " << c.to.x << ","
                                      << c.to.y << "," << c.to.z);
    // The tolerance is wide because the arc cosine is steep near 1: a rounding error of 1e-7 in
    // the cosine already shifts an angle of 0 by about 0.03 degrees.
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 0.05f);
    EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 0.05f);
  }
}

TEST(Vector3Test, ProjectionsAndReflection) {
  // The direction need not have length 1: dot 8 divided by squared length 4 gives 2, and 2 * (0,
  // 2, 0) = (0, 4, 0).
  EXPECT_TRUE(Near(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
  EXPECT_TRUE(Near(Vector3::Project({3, 4, 5}, Vector3::zero), Vector3::zero));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane({3, 4, 5}, {0, 3, 0}), {3, 0, 5}));
  EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0}));
  EXPECT_TRUE(Near(Vector3::Scale({1, 2, 3}, {2, -1, 0.5f}), {2, -2, 1.5f}));
  EXPECT_TRUE(Near(Vector3::Min({1, 5, -3}, {2, 4, -4}), {1, 4, -4}));
  EXPECT_TRUE(Near(Vector3::Max({1, 5, -3}, {2, 4, -4}), {2, 5, -3}));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 6, 8}, 5), {0, 3, 4}));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 3, 0}, 5), {0, 3, 0}));
  EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
}

TEST(Vector3Test, InterpolationAndSteps) {
  const Vector3 a(0, 0, 2), b(2, 0, 0);
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, 1.5f), b));
  // Going past the end extrapolates: x = 0 + 1.5 * 2 = 3 and z = 2 - 1.5 * 2 = -1.
  EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 1.5f), {3, 0, -1}));
  // Slerp turns the direction and blends the length.
  EXPECT_TRUE(Near(Vector3::Slerp(a, {4, 0, 0}, 0.5f), Vector3(1, 0, 1).normalized() * 3.0f));
  EXPECT_TRUE(Near(Vector3::Slerp(a, b, -1), a));
  // a to b is a quarter turn, so t = 2 gives a half turn at the unchanged length 2.
  EXPECT_TRUE(Near(Vector3::SlerpUnclamped(a, b, 2.0f), {0, 0, -2}));
  // Opposite vectors still turn, through a perpendicular.
  const Vector3 halfway = Vector3::Slerp(Vector3::forward, Vector3::back, 0.5f);
  // Many perpendiculars would do, so only the length and the right angle to the start are fixed,
  // not the direction itself.
  EXPECT_NEAR(halfway.magnitude(), 1.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Dot(halfway, Vector3::forward), 0.0f, 1e-4f);

  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {0, 10, 0}, 3), {0, 3, 0}));
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {0, 1, 0}, 3), {0, 1, 0}));

  const Vector3 turned = Vector3::RotateTowards(Vector3::forward, Vector3::right * 3.0f, 30 * Mathf::Deg2Rad, 1.0f);
  EXPECT_NEAR(Vector3::Angle(turned, Vector3::forward), 30.0f, 0.05f);
  // Angle and length move separately: 30 of the 90 degrees, and from length 1 toward 3 by at most
  // 1.
  EXPECT_NEAR(turned.magnitude(), 2.0f, 1e-4f);
  // Angle has no sign, so this is what shows the turn went toward the target.
  EXPECT_GT(turned.x, 0.0f);
  // The step is in radians; 10 is far more than the quarter turn needed, and the result stops on
  // the target.
  EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward, Vector3::right, 10.0f, 0.0f), Vector3::right));
}

TEST(Vector3Test, SmoothDampMatchesTheScalarFormAndNeverOvershoots) {
  // Along one axis the vector form is the scalar form.
  Vector3 velocity;
  float scalarVelocity = 0.0f;
  Vector3 value;
  float scalar = 0.0f;
  for (int i = 0; i < 2; ++i) {
    value = Vector3::SmoothDamp(value, Vector3::right, velocity, 0.005f, Mathf::Infinity, 1.0f / 60.0f);
    scalar = Mathf::SmoothDamp(scalar, 1.0f, scalarVelocity, 0.005f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_NEAR(value.x, scalar, 1e-6f);
    EXPECT_NEAR(velocity.x, scalarVelocity, 1e-4f);
  }
  EXPECT_NEAR(value.x, 0.99851f, 2e-4f);

  // A sideways start velocity curves the path, but the value never gets
  // past the target along the line from the start.
  const Vector3 target(10, 0, 5);
  value = Vector3::zero;
  velocity = Vector3(0, 30, 0);
  const Vector3 line = target.normalized();
  for (int i = 0; i < 400; ++i) {
    value = Vector3::SmoothDamp(value, target, velocity, 0.05f, Mathf::Infinity, 1.0f / 30.0f);
    // A positive dot product means the value lies beyond the target along the line. The assert
    // ends the test at the first such frame instead of reporting hundreds.
    ASSERT_LE(Vector3::Dot(value - target, line), 1e-4f) << "frame " << i;
  }
  EXPECT_TRUE(Near(value, target, 1e-3f));

  // Passing the target in one step stops on it.
  velocity = Vector3(0, 0, 500);
  EXPECT_TRUE(ExactlyEqual(Vector3::SmoothDamp(Vector3::zero, Vector3::forward, velocity, 0.2f, Mathf::Infinity, 0.1f),
                           Vector3::forward));
  // The velocity must be cleared along with the stop, or the next step would carry the value past
  // the target.
  EXPECT_TRUE(ExactlyEqual(velocity, Vector3::zero));

  // maxSpeed caps the length of the change, not each axis.
  velocity = Vector3::zero;
  value = Vector3::SmoothDamp(Vector3::zero, {100, 100, 0}, velocity, 0.5f, 2.0f, 0.1f);
  // Equal parts show that limiting the speed keeps the direction toward the target.
  EXPECT_NEAR(value.x, value.y, 1e-5f);
  EXPECT_LT(value.magnitude(), 1.0f);
}

TEST(Vector3Test, EqualityToleratesRoundingOnly) {
  EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
  EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.0001f));
  // 3.000001f is a different float from 3, so the exact comparison tells them apart where == does
  // not.
  EXPECT_FALSE(ExactlyEqual(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f)));
}

}  // namespace
}  // namespace engine
