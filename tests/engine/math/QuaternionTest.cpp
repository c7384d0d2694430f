/*
 * Pins down the rotation conventions: which way a positive angle turns, the order in which Euler
 * angles apply (z, then x, then y), and which operand of a product acts first. Most checks rotate
 * a vector and compare it with a result worked out by hand, or compare two quaternions as
 * rotations, since q and -q turn vectors alike. Further tests cover conversion back to Euler
 * angles, look and from-to construction, interpolation, stepping, and the special handling of the
 * all-zero quaternion.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using engine::testing::Near;
using engine::testing::SameRotation;

// One table row: rotation applied to input must give expected. The name goes into the failure
// trace, as the numbers alone would not tell which convention broke.
struct TurnCase {
  const char* name;
  Quaternion rotation;
  Vector3 input;
  Vector3 expected;
};

// Each row pins the direction of a turn or the order of the Euler axes: the
// order rows give a different result under any other composition order.
TEST(QuaternionTest, TurnsVectorsInTheEngineDirectionAndEulerOrder) {
  // Take "z before y": the roll turns up to left, then the yaw turns left to forward. With the yaw
  // first, up would stay put and the roll would leave it at left. The all-zero row shows that
  // rotating by a default quaternion returns the input rather than a zero vector.
  const TurnCase cases[] = {
      {"yaw +90 turns forward to right", Quaternion::AngleAxis(90, Vector3::up), Vector3::forward, Vector3::right},
      {"yaw +90 turns right to back", Quaternion::AngleAxis(90, Vector3::up), Vector3::right, Vector3::back},
      {"pitch +90 tips forward down", Quaternion::AngleAxis(90, Vector3::right), Vector3::forward, Vector3::down},
      {"pitch +90 turns up to forward", Quaternion::AngleAxis(90, Vector3::right), Vector3::up, Vector3::forward},
      {"roll +90 turns right to up", Quaternion::AngleAxis(90, Vector3::forward), Vector3::right, Vector3::up},
      {"Euler yaw +90", Quaternion::Euler(0, 90, 0), Vector3::forward, Vector3::right},
      {"Euler yaw -90", Quaternion::Euler(0, -90, 0), Vector3::forward, Vector3::left},
      {"Euler pitch +90", Quaternion::Euler(90, 0, 0), Vector3::forward, Vector3::down},
      {"Euler roll +90", Quaternion::Euler(0, 0, 90), Vector3::right, Vector3::up},
      {"x before y", Quaternion::Euler(90, 90, 0), Vector3::forward, Vector3::down},
      {"z before y", Quaternion::Euler(0, 90, 90), Vector3::up, Vector3::forward},
      {"z before x", Quaternion::Euler(90, 0, 90), Vector3::right, Vector3::forward},
      {"yaw 45 of a diagonal", Quaternion::Euler(0, 45, 0), {0.2f, 0.2f, 0.2f}, {0.28284f, 0.2f, 0.0f}},
      {"identity", Quaternion::identity, {1, 2, 3}, {1, 2, 3}},
      {"zero quaternion leaves vectors", Quaternion{}, {1, 2, 3}, {1, 2, 3}},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Near(c.rotation * c.input, c.expected));
  }
}

TEST(QuaternionTest, ProductAppliesTheRightOperandFirst) {
  const Quaternion yaw = Quaternion::AngleAxis(90, Vector3::up);
  const Quaternion pitch = Quaternion::AngleAxis(90, Vector3::right);
  const Vector3 v(0.3f, -0.7f, 0.2f);
  // Composition must agree with applying the two turns one after the other, the right one first.
  // The vector has three different parts, so swapped axes or signs cannot cancel out.
  EXPECT_TRUE(Near((yaw * pitch) * v, yaw * (pitch * v)));
  // yaw * pitch: forward tips down first, and the yaw leaves down alone.
  EXPECT_TRUE(Near((yaw * pitch) * Vector3::forward, Vector3::down));
  // Here the yaw acts first and takes forward to right, which lies on the pitch axis and so stays
  // there.
  EXPECT_TRUE(Near((pitch * yaw) * Vector3::forward, Vector3::right));
}

// Angles that come back unchanged (already in the returned ranges).
TEST(QuaternionTest, EulerAnglesRoundTripWithinTheReturnedRanges) {
  // x stays within 0 to 90 or 270 to 360, because other pitches have a second triple for the same
  // rotation. Rows such as 89 and 271 lie close to the poles, where yaw and roll are hardest to
  // tell apart.
  const Vector3 cases[] = {
      {0, 0, 0},    {10, 20, 30},   {45, 90, 0},    {80, 200, 300}, {300, 10, 350},
      {270.5f, 180, 90}, {89, 359, 1}, {271, 45, 179}, {0, 359.5f, 0},  {30, 0, 180},
  };
  for (const Vector3& angles : cases) {
    SCOPED_TRACE(::testing::Message() << angles.x << ", " << angles.y << ", " << angles.z);
    const Vector3 back = Quaternion::Euler(angles).eulerAngles();
    EXPECT_TRUE(Near(back, angles, 2e-3f));
  }
}

// Angles outside the ranges come back as an equivalent triple: same rotation,
// each in [0, 360), x in [0, 90] or [270, 360).
TEST(QuaternionTest, EulerAnglesNormaliseToAnEquivalentTriple) {
  struct Case {
    Vector3 in;
    Vector3 expected;
  };
  // Pitch 120 passes the pole, so it returns as pitch 60 with yaw and roll both turned by 180. At
  // pitch 90 or 270 yaw and roll turn about the same line and only their combination is fixed; the
  // expected rows put it all into yaw and leave roll at 0.
  const Case cases[] = {
      {{-30, -45, -90}, {330, 315, 270}},
      {{0, 720 + 30, 0}, {0, 30, 0}},
      {{120, 0, 0}, {60, 180, 180}},
      {{180, 0, 0}, {0, 180, 180}},
      {{90, 30, 0}, {90, 30, 0}},
      {{-90, 30, 0}, {270, 30, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.in.x << ", " << c.in.y << ", " << c.in.z);
    const Vector3 back = Quaternion::Euler(c.in).eulerAngles();
    EXPECT_TRUE(Near(back, c.expected, 2e-3f));
    // Comparing rotations guards the table itself: an expected triple that is not equivalent to
    // the input fails here.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(back), Quaternion::Euler(c.in)));
  }
  // Sweep the whole sphere, the poles included.
  for (float x = -180; x <= 180; x += 15)
    for (float y = -180; y <= 180; y += 40)
      for (float z = -180; z <= 180; z += 55) {
        SCOPED_TRACE(::testing::Message() << x << ", " << y << ", " << z);
        // The 15 degree step lands exactly on pitch -90 and 90, so the pole handling is tested
        // with many yaw and roll values.
        const Quaternion q = Quaternion::Euler(x, y, z);
        const Vector3 e = q.eulerAngles();
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.1));
        for (float a : {e.x, e.y, e.z}) {
          EXPECT_GE(a, 0.0f);
          // The upper bound is strict. A tiny negative angle plus 360 rounds to exactly 360 in
          // float, so wrapping has to bring that result back to 0.
          EXPECT_LT(a, 360.0f);
        }
        EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << e.x;
      }
}

TEST(QuaternionTest, LookRotationPutsForwardAlongTheDirection) {
  struct Case {
    Vector3 forward;
    Vector3 up;
  };
  // The last two rows look straight up and straight down, parallel to the requested up vector. No
  // unique right vector exists there, so only the forward direction and a perpendicular up are
  // required.
  const Case cases[] = {
      {{0, 0, 1}, {0, 1, 0}},  {{1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}, {{1, 1, 1}, {0, 1, 0}},
      {{0, -2, 0.5f}, {0, 1, 0}}, {{3, 0, 4}, {1, 1, 0}},  {{0, 1, 0}, {0, 1, 0}},  {{0, -5, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.forward.x << ", " << c.forward.y << ", " << c.forward.z);
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_TRUE(Near(q * Vector3::forward, c.forward.normalized()));
    const Vector3 up = q * Vector3::up;
    EXPECT_NEAR(Vector3::Dot(up, c.forward.normalized()), 0.0f, 1e-4f);
    // The squared cross product is near zero when the two directions are parallel, which leaves
    // the roll about forward open.
    if (Vector3::Cross(c.up, c.forward).sqrMagnitude() > 1e-6f) {
      // The up vector stays on the side of the requested one.
      EXPECT_GT(Vector3::Dot(up, c.up), -1e-4f);
      // A right vector at 90 degrees to the requested up means the view has no roll.
      EXPECT_NEAR(Vector3::Dot(q * Vector3::right, c.up), 0.0f, 1e-4f);
    }
  }
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
  // A zero direction gives identity exactly, with no division by a zero length.
  EXPECT_TRUE(ExactlyEqual(Quaternion::LookRotation(Vector3::zero), Quaternion::identity));
}

TEST(QuaternionTest, FromToRotationTurnsOneDirectionOntoTheOther) {
  // The last three pairs point in opposite directions. Their cross product is zero, so the turn
  // axis has to be some perpendicular chosen another way. Lengths differ in places because only
  // direction matters.
  const Vector3 pairs[][2] = {
      {{0, 0, 1}, {1, 0, 0}}, {{1, 2, 3}, {-3, 0.5f, 2}}, {{0, 1, 0}, {0, 1, 0}},
      {{1, 0, 0}, {-1, 0, 0}}, {{0, 0, 2}, {0, 0, -1}},  {{0, 1, 0}, {0, -1, 0}},
  };
  for (const auto& pair : pairs) {
    SCOPED_TRACE(::testing::Message() << pair[0].x << "," << pair[0].y << "," << pair[0].z << " -> " << pair[1].x
                                      << "," << pair[1].y << "," << pair[1].z);
    const Quaternion q = Quaternion::FromToRotation(pair[0], pair[1]);
    EXPECT_TRUE(Near(q * pair[0].normalized(), pair[1].normalized()));
    // Equal angles show that the turn is the shortest one, with no extra spin about the target
    // direction.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(pair[0], pair[1]), 0.2f);
  }
}

TEST(QuaternionTest, InterpolationClampsAndTakesTheShortWay) {
  const Quaternion a = Quaternion::Euler(0, 10, 0);
  const Quaternion b = Quaternion::Euler(0, 100, 0);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 55, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
  // Unclamped, t = 2 runs twice the 90 degree span: 10 + 180 = 190. The clamped forms stop at b.
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 190, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 2.0f), b));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 55, 0)));
  // 350 to 10 degrees goes through 0, not through 180, whatever the sign of b.
  const Quaternion from = Quaternion::Euler(0, 350, 0);
  Quaternion to = Quaternion::Euler(0, 10, 0);
  // Negating all four parts keeps the rotation but flips the sign of the dot product with the
  // start, which is what decides between the short and the long way.
  to = {-to.x, -to.y, -to.z, -to.w};
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 0.5f), Quaternion::identity));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(from, to, 0.5f), Quaternion::identity));
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheGivenAngle) {
  const Quaternion from = Quaternion::identity;
  const Quaternion to = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 30), Quaternion::Euler(0, 30, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 200), to));
  // With no angle left to turn, the target comes back bit for bit.
  EXPECT_TRUE(ExactlyEqual(Quaternion::RotateTowards(to, to, 5), to));
}

TEST(QuaternionTest, AngleInverseAndEquality) {
  const Quaternion q = Quaternion::Euler(20, 30, 40);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(q, Quaternion{-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-3f);
  EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::identity));
  EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3}));
  // Equality looks at how close the dot product is to 1. A 0.01 degree change lowers it by about
  // 4e-9, less than float can resolve there; 1 degree lowers it by about 4e-5, which counts as
  // different.
  EXPECT_TRUE(q == Quaternion::Euler(20, 30, 40.01f));
  EXPECT_FALSE(q == Quaternion::Euler(20, 30, 41));
}

TEST(QuaternionTest, ZeroQuaternionIsKeptUntilNormalised) {
  const Quaternion zero;
  // A default quaternion is all zeros, not identity. Copies and products keep it zero, and only
  // normalising turns it into identity.
  EXPECT_TRUE(ExactlyEqual(zero, Quaternion(0, 0, 0, 0)));
  Quaternion stored = zero;
  EXPECT_TRUE(ExactlyEqual(stored, Quaternion(0, 0, 0, 0)));
  EXPECT_TRUE(ExactlyEqual(zero.normalized(), Quaternion::identity));
  EXPECT_TRUE(ExactlyEqual(zero * Quaternion::Euler(0, 90, 0), Quaternion(0, 0, 0, 0)));
  // Not a rotation: equality by dot product does not hold even with itself.
  EXPECT_FALSE(zero == zero);
}

}  // namespace
}  // namespace engine
