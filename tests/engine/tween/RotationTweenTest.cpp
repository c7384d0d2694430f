/*
 * Checks how each RotateKind travels from the current rotation to the given Euler angles, and how
 * speed, loops and From combine with rotation. RotateTo starts a linear tween on the fixture's
 * quaternion, Step advances it in quarter seconds, and ExpectRotation compares the orientation
 * reached.
 */
#include "engine/tween/RotationTween.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// A fresh manager and one rotation, with linear eases so fractions of time
// read as fractions of the turn.
class RotationTweenTest : public ::testing::Test {
 protected:
  Tween RotateTo(const Vector3& endEuler, float duration, RotateKind mode) {
    return tweens
        .Rotate(TweenTarget(&rotation), [this] { return rotation; }, [this](const Quaternion& q) { rotation = q; },
                endEuler, duration, mode)
        .SetEase(EaseKind::Linear);
  }
  void Step(int frames, float dt = 0.25f) {
    for (int i = 0; i < frames; ++i) tweens.Update(UpdateKind::Normal, dt, dt);
  }
  // Compares orientations, not Euler angles, so 270 and -90 degrees about y count as equal.
  void ExpectRotation(const Quaternion& expected) {
    EXPECT_LT(Quaternion::Angle(rotation, expected), 0.05f)
        << "got " << rotation.eulerAngles().x << "," << rotation.eulerAngles().y << "," << rotation.eulerAngles().z;
  }

  TweenManager tweens;
  Quaternion rotation = Quaternion::identity;
};

TEST_F(RotationTweenTest, FastTakesTheShortestWay) {
  RotateTo({0.0f, 270.0f, 0.0f}, 1.0f, RotateKind::Fast);
  Step(2);
  ExpectRotation(Quaternion::Euler(0.0f, -45.0f, 0.0f));  // through -90, not +270
  Step(2);
  ExpectRotation(Quaternion::Euler(0.0f, 270.0f, 0.0f));
}

// 720 degrees over four frames is 180 per frame, so the second frame stands at a full turn, which
// looks like identity. A shortest-way tween would not move at all.
TEST_F(RotationTweenTest, FastBeyond360TurnsThroughEveryDegree) {
  RotateTo({0.0f, 720.0f, 0.0f}, 1.0f, RotateKind::FastBeyond360).SetRelative();
  Step(1);
  ExpectRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
  Step(1);
  ExpectRotation(Quaternion::identity);
  Step(1);
  ExpectRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
}

// The added turn is multiplied on the left for world axes and on the right for local ones.
// Starting at 90 degrees about y makes the two results differ. The first tween has finished after
// its four frames, so it no longer writes when rotation is reset.
TEST_F(RotationTweenTest, AxisAddModesTurnAboutWorldOrLocalAxes) {
  const Quaternion start = Quaternion::Euler(0.0f, 90.0f, 0.0f);
  rotation = start;
  RotateTo({90.0f, 0.0f, 0.0f}, 1.0f, RotateKind::WorldAxisAdd);
  Step(4);
  ExpectRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f) * start);

  rotation = start;
  RotateTo({90.0f, 0.0f, 0.0f}, 1.0f, RotateKind::LocalAxisAdd);
  Step(4);
  ExpectRotation(start * Quaternion::Euler(90.0f, 0.0f, 0.0f));
}

TEST_F(RotationTweenTest, SpeedBasedRelativeRotationUsesDegreesPerSecond) {
  // The aim pointer: relative, beyond 360, 45 degrees per second, yoyo forever.
  Tween t = RotateTo({0.0f, 90.0f, 0.0f}, 45.0f, RotateKind::FastBeyond360)
                .SetRelative()
                .SetSpeedBased()
                .SetLoops(-1, LoopKind::Yoyo);
  Step(4);  // 1 s
  // The duration argument of 45 is read as a speed, so one loop lasts 90 / 45 = 2 s.
  EXPECT_FLOAT_EQ(t.Duration(false), 2.0f);
  ExpectRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
  Step(6);  // 2.5 s: coming back
  // 2.5 s is 0.5 s into the way back: 90 - 22.5 = 67.5 degrees.
  ExpectRotation(Quaternion::Euler(0.0f, 67.5f, 0.0f));
  EXPECT_NEAR(t.ElapsedDirectionalPercentage(), 0.75f, 1e-5f);
}

// From swaps the roles: 90 is shown at once, before any update, and the 30 held at that moment
// becomes the end. Half time is therefore 60.
TEST_F(RotationTweenTest, FromStartsAtTheGivenAnglesAndEndsAtTheCurrentRotation) {
  rotation = Quaternion::Euler(0.0f, 30.0f, 0.0f);
  RotateTo({0.0f, 90.0f, 0.0f}, 1.0f, RotateKind::Fast).From();
  ExpectRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
  Step(2);
  ExpectRotation(Quaternion::Euler(0.0f, 60.0f, 0.0f));
  Step(2);
  ExpectRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
}

}  // namespace
}  // namespace engine
