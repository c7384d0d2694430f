#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct EvalCase {
  float time;
  float expected;
};

void ExpectValues(const AnimationCurve& curve, std::initializer_list<EvalCase> cases) {
  for (const EvalCase& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << "at " << c.time;
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
  ExpectValues(AnimationCurve(), {{-1, 0}, {0, 0}, {5, 0}});
  ExpectValues(AnimationCurve({Keyframe(2, 7, 3, 3)}), {{-1, 7}, {2, 7}, {9, 7}});
}

TEST(AnimationCurveTest, HermiteSegmentsAtBetweenAndOutsideKeys) {
  // Linear tangents give a straight line.
  ExpectValues(AnimationCurve::Linear(0, 0, 2, 4), {{0, 0}, {0.5f, 1}, {1, 2}, {2, 4}, {-3, 0}, {10, 4}});
  // Flat tangents: the smoothstep shape.
  ExpectValues(AnimationCurve::EaseInOut(0, 0, 1, 1), {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}});
  // Unequal tangents on a two-unit segment, with a further key: the value
  // at s = 0.5 is (v0 + v1) / 2 + dt * (m0 - m1) / 8.
  const AnimationCurve curve({Keyframe(0, 1, 0, 2), Keyframe(2, 3, -1, 0), Keyframe(3, 0, 0, 0)});
  ExpectValues(curve, {{0, 1}, {1, 2.75f}, {2, 3}, {2.5f, 1.5f}, {3, 0}, {-5, 1}, {50, 0}});
  // Just inside the ends the curve continues into the held values.
  EXPECT_NEAR(curve.Evaluate(1e-4f), 1.0f, 1e-3f);
  EXPECT_NEAR(curve.Evaluate(3 - 1e-4f), 0.0f, 1e-3f);
  EXPECT_EQ(curve.Evaluate(std::nanf("")), 1.0f);
}

TEST(AnimationCurveTest, KeysStaySortedAndUniqueInTime) {
  AnimationCurve curve({Keyframe(2, 20), Keyframe(0, 0), Keyframe(2, 99), Keyframe(kInfinity, 5)});
  ASSERT_EQ(curve.length(), 2);
  EXPECT_EQ(curve[0].time, 0.0f);
  EXPECT_EQ(curve[1].value, 20.0f);
  EXPECT_EQ(curve.AddKey(1, 10), 1);
  EXPECT_EQ(curve.AddKey(Keyframe(3, 30)), 3);
  EXPECT_EQ(curve.AddKey(-1, -10), 0);
  EXPECT_EQ(curve.AddKey(1, 55), -1);
  EXPECT_EQ(curve.AddKey(std::nanf(""), 1), -1);
  ASSERT_EQ(curve.length(), 5);
  for (int i = 1; i < curve.length(); ++i) EXPECT_LT(curve[i - 1].time, curve[i].time);
  EXPECT_EQ(curve[2].value, 10.0f);
  EXPECT_TRUE(curve.RemoveKey(0));
  EXPECT_FALSE(curve.RemoveKey(7));
  EXPECT_EQ(curve.length(), 4);
}

TEST(AnimationCurveTest, AddKeyGivesSmoothTangentsAndLeavesNeighbours) {
  AnimationCurve curve;
  curve.AddKey(0, 0);
  EXPECT_EQ(curve[0].outTangent, 0.0f);
  curve.AddKey(2, 4);
  EXPECT_EQ(curve[1].inTangent, 2.0f);  // the secant from its only neighbour
  EXPECT_EQ(curve[0].outTangent, 0.0f);
  curve.AddKey(1, 1);  // secants 1 and 3 around it
  EXPECT_EQ(curve[1].inTangent, 2.0f);
  EXPECT_EQ(curve[1].outTangent, 2.0f);
  EXPECT_EQ(curve[2].inTangent, 2.0f);
}

TEST(AnimationCurveTest, SmoothTangentsBlendsTheNeighbourSecants) {
  AnimationCurve curve({Keyframe(0, 0), Keyframe(1, 1, 9, 9), Keyframe(2, 4)});
  struct Case {
    float weight;
    float slope;
  };
  const Case cases[] = {{0, 2}, {-1, 1}, {1, 3}, {0.5f, 2.5f}, {-7, 1}};
  for (const Case& c : cases) {
    curve.SmoothTangents(1, c.weight);
    EXPECT_FLOAT_EQ(curve[1].inTangent, c.slope) << "weight " << c.weight;
    EXPECT_FLOAT_EQ(curve[1].outTangent, c.slope) << "weight " << c.weight;
  }
  curve.SmoothTangents(0, 0.1f);
  EXPECT_FLOAT_EQ(curve[0].outTangent, 1.0f);
  curve.SmoothTangents(5, 0.1f);  // out of range: nothing
}

// Keys whose tangents are infinite (a zero time gap in the caller's own
// slope formula) must not make a result infinite.
TEST(AnimationCurveTest, InfiniteTangentsNeverReachAResult) {
  const AnimationCurve stepped({Keyframe(0, 1, 0, kInfinity), Keyframe(1, 5, 0, 0), Keyframe(2, 3, kInfinity, 0)});
  ExpectValues(stepped, {{0.5f, 1}, {0.999f, 1}, {1, 5}, {1.5f, 5}, {2, 3}});

  // Tangents of 0.01 / (e - a) for a steep inverse ease, some infinite, then
  // smoothed: every value stays finite and within the keys' range.
  AnimationCurve inverse;
  float previous = 0.0f;
  for (int i = 0; i <= 100; ++i) {
    const float t = i * 0.01f;
    const float e = t * t * t;
    const float tangent = 0.01f / (e - previous);
    inverse.AddKey(Keyframe(e, t, tangent, tangent));
    previous = e;
  }
  for (int i = 0; i < inverse.length(); ++i) {
    inverse.SmoothTangents(i, 0.1f);
    ASSERT_TRUE(std::isfinite(inverse[i].inTangent)) << i;
  }
  for (float x = -0.5f; x <= 1.5f; x += 0.001f) {
    const float value = inverse.Evaluate(x);
    ASSERT_TRUE(std::isfinite(value)) << x;
  }
  EXPECT_EQ(inverse.Evaluate(2.0f), 1.0f);
}

}  // namespace
}  // namespace engine
