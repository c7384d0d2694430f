/*
 * Runs punch and shake tweens with fixed time steps instead of a real clock, and checks both the
 * path of the animated vector and its exact return to the start. The fixture owns the manager and
 * the vector. The two lambdas tie them together, so what a tween writes during Update lands in the
 * field that the assertions read.
 */
#include "engine/tween/VibrationTween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

class VibrationTweenTest : public ::testing::Test {
 protected:
  // Captures this, so a call reads the field as it is at that moment, not as it was when the tween
  // was built. The delay test depends on that.
  std::function<Vector3()> Getter() {
    return [this] { return value; };
  }
  std::function<void(const Vector3&)> Setter() {
    return [this](const Vector3& v) { value = v; };
  }

  TweenManager tweens;
  Vector3 value{1.0f, 2.0f, 3.0f};
};

TEST_F(VibrationTweenTest, PunchSwingsAlongItsStrengthAndEndsAtTheStart) {
  struct Case {
    float elasticity;
    float lowestSwing;  // along the punch, relative to its length
  };
  for (const Case c : {Case{1.0f, -1.0f}, Case{0.0f, 0.0f}}) {
    const Vector3 start = value;
    tweens.Punch(TweenTarget(&value), Getter(), Setter(), {0.0f, 5.0f, 0.0f}, 0.5f, 10, c.elasticity)
        .SetEase(EaseKind::Linear);
    float highest = 0.0f, lowest = 0.0f;
    // Fifty steps of 0.01 cover the 0.5 duration, so the exact comparison after the loop sees a
    // finished tween.
    for (int i = 0; i < 50; ++i) {
      tweens.Update(UpdateKind::Normal, 0.01f, 0.01f);
      const Vector3 offset = value - start;
      EXPECT_NEAR(offset.x, 0.0f, 1e-5f);
      EXPECT_NEAR(offset.z, 0.0f, 1e-5f);
      highest = std::max(highest, offset.y);
      lowest = std::min(lowest, offset.y);
    }
    EXPECT_GT(highest, 2.5f);
    EXPECT_LE(highest, 5.0f);
    if (c.elasticity == 0.0f) {
      EXPECT_GE(lowest, 0.0f);  // no swing past the start
    } else {
      EXPECT_LT(lowest, -1.0f);
    }
    EXPECT_TRUE(ExactlyEqual(value, start));
  }
}

TEST_F(VibrationTweenTest, ShakeStaysInsideItsStrengthFadesOutAndEndsAtTheStart) {
  const Vector3 start = value;
  const Vector3 strength{1.0f, 2.0f, 0.5f};
  tweens.Shake(TweenTarget(&value), Getter(), Setter(), 1.0f, strength, 20, 90.0f, true).SetEase(EaseKind::Linear);
  float early = 0.0f, late = 0.0f;
  for (int i = 0; i < 100; ++i) {
    tweens.Update(UpdateKind::Normal, 0.01f, 0.01f);
    const Vector3 offset = value - start;
    EXPECT_LE(std::fabs(offset.x), strength.x + 1e-4f);
    EXPECT_LE(std::fabs(offset.y), strength.y + 1e-4f);
    // Steps 0 to 29 feed early and steps 71 to 99 feed late. Steps 30 to 70 add only 0, which
    // leaves a gap between the two samples.
    EXPECT_LE(std::fabs(offset.z), strength.z + 1e-4f);
    (i < 30 ? early : late) = std::max(i < 30 ? early : late, (i < 30 || i > 70) ? offset.magnitude() : 0.0f);
  }
  EXPECT_GT(early, late);
  EXPECT_TRUE(ExactlyEqual(value, start));
}

TEST_F(VibrationTweenTest, StartValueIsTakenWhenTheDelayEnds) {
  // Delay and duration end at 0.7 and the updates reach 1.1. A start value read before the move at
  // 0.1 would bring back 1, 2, 3.
  tweens.Punch(TweenTarget(&value), Getter(), Setter(), {1.0f, 0.0f, 0.0f}, 0.5f).SetDelay(0.2f);
  tweens.Update(UpdateKind::Normal, 0.1f, 0.1f);
  value = {10.0f, 10.0f, 10.0f};  // moved by other code during the delay
  for (int i = 0; i < 10; ++i) tweens.Update(UpdateKind::Normal, 0.1f, 0.1f);
  EXPECT_TRUE(ExactlyEqual(value, Vector3(10.0f, 10.0f, 10.0f)));
}

TEST_F(VibrationTweenTest, KillWithCompletionPutsTheStartValueBack) {
  const Vector3 start = value;
  tweens.Shake(TweenTarget(&value), Getter(), Setter(), 1.0f, {3.0f, 3.0f, 3.0f});
  tweens.Update(UpdateKind::Normal, 0.13f, 0.13f);
  // Proves the shake has displaced the value; otherwise the last check could pass without the kill
  // restoring anything.
  EXPECT_FALSE(ExactlyEqual(value, start));
  tweens.KillTarget(&value, true);
  EXPECT_TRUE(ExactlyEqual(value, start));
}

}  // namespace
}  // namespace engine
