/*
 * Checks how the jump ability turns a pitch into a launch angle, and an angle and target into a
 * launch velocity. Most tests build a diver with Setup and call Jump directly, then read the
 * body's velocity. The flight and dead-diver tests instead enter the phase through Begin and Next,
 * which also marks the diver airborne.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DiveFixture.h"
#include "characters/abilities/JumpAbility.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"

namespace vesk::testing {
namespace {

using engine::Quaternion;
using engine::Vector3;

class JumpAbilityTest : public DiveFixture {
 protected:
  // Steps once to start the ability but does not begin the phases, so no jump happens until a test
  // asks for one. Each call replaces the diver pointer.
  JumpAbility& Setup(const Vector3& position, bool player = true) {
    TestDiver& made = MakeDiver(position, player);
    diver = &made;
    auto* jump = made.GetGameObject().AddComponent<JumpAbility>();
    jump->state = GameplayState::Flipping;
    Step();
    return *jump;
  }
  TestDiver* diver = nullptr;
};

TEST(JumpAngle, LaunchAngleFollowsThePitch) {
  struct Case {
    float pitch;
    float angle;
  };
  // The angle is 90 minus the pitch, kept within 5 to 85: pitch 2 gives 88, cut to 85, and pitch
  // 90 gives 0, raised to 5. Pitch 300 counts as -60 and gives 30. Pitch 0 stands apart and
  // expects 5, not 85.
  for (const Case& c : {Case{0, 5}, Case{30, 60}, Case{60, 30}, Case{90, 5}, Case{45, 45}, Case{300, 30},
                        Case{85, 5}, Case{2, 85}}) {
    EXPECT_FLOAT_EQ(JumpAbility::LaunchAngle(c.pitch), c.angle) << "pitch " << c.pitch;
  }
}

TEST_F(JumpAbilityTest, LaunchesTowardTheTargetAtTheWorkedSpeed) {
  const float g = engine::Physics::Gravity().magnitude();
  struct Case {
    Vector3 target;
    float angle;
    // Expected direction of the horizontal velocity.
    Vector3 heading;
  };
  const Case cases[] = {
      {{0, 10, 20}, 45, {0, 0, 1}},                            // straight ahead
      {{-20, 10, 0}, 30, {-1, 0, 0}},                          // to the left
      {{20, 10, 20}, 60, Vector3::Normalize({1, 0, 1})},       // to the right
      {{-10, 10, -10}, 45, Vector3::Normalize({-1, 0, -1})},   // behind, left
  };
  for (const Case& c : cases) {
    JumpAbility& jump = Setup({0, 10, 0});
    jump.Jump(c.angle, c.target);
    const Vector3 v = body->Velocity();
    // The diver starts above the origin, so the target's x and z alone give the horizontal
    // distance.
    const float d = Vector3(c.target.x, 0, c.target.z).magnitude();
    const float a = c.angle * engine::Mathf::Deg2Rad;
    const float speed = std::sqrt(g * d / std::sin(2 * a));  // same height: the textbook range formula
    EXPECT_NEAR(v.magnitude(), speed, 1e-3f * speed);
    EXPECT_NEAR(v.y, speed * std::sin(a), 1e-3f * speed);
    const Vector3 flat = Vector3::Normalize({v.x, 0, v.z});
    EXPECT_NEAR(Vector3::Distance(flat, c.heading), 0, 1e-4f) << c.target.x << "," << c.target.z;
    EXPECT_TRUE(body->UseGravity());
    // The next Setup builds another diver at the same spot, so this one must go first. The pointer
    // dangles until then.
    engine::Object::DestroyImmediate(&diver->GetGameObject());
  }
}

TEST_F(JumpAbilityTest, FlightLandsNearItsTarget) {
  Setup({0, 10, 0});
  const Vector3 target(6, 4, 12);
  diver->target = target;
  diver->GetTransform().SetRotation(Quaternion::Euler(30, 0, 0));  // pitch 30: a 60 degree launch
  Begin(*diver);
  diver->Next();
  EXPECT_TRUE(diver->isAirborne);
  ASSERT_GT(body->Velocity().magnitude(), 0);
  // Fly until the body sinks through the target's height.
  Vector3 last = diver->GetTransform().Position();
  // At most 600 steps, or 12 s of flight. The velocity test rules out the climb, and the last step
  // may overshoot the height a little, hence the half-unit tolerance.
  for (int i = 0; i < 600; ++i) {
    Step(1, 0.02);
    last = diver->GetTransform().Position();
    if (body->Velocity().y < 0 && last.y <= target.y) break;
  }
  EXPECT_NEAR(last.y, target.y, 0.5f);
  EXPECT_LT(Vector3::Distance(Vector3(last.x, 0, last.z), Vector3(target.x, 0, target.z)), 0.5f);
}

TEST_F(JumpAbilityTest, NoArcSkipsTheLaunchWithAWarning) {
  // At 10 degrees the launch line rises only about 0.18 over 1 unit, while the first target is 30
  // higher. The second has no horizontal distance at all.
  for (const Vector3& target : {Vector3(0, 40, 1), Vector3(0, 10, 0)}) {  // far above the line; on the spot
    JumpAbility& jump = Setup({0, 10, 0});
    jump.Jump(10, target);
    EXPECT_EQ(body->Velocity(), Vector3::zero);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No jump arc reaches the target of Player"));
    Step(3);
    // A NaN launch speed would spread into the position within a few steps.
    EXPECT_TRUE(std::isfinite(diver->GetTransform().Position().y));
    engine::Object::DestroyImmediate(&diver->GetGameObject());
  }
}

TEST_F(JumpAbilityTest, DeadDiverDoesNotJumpButTheEntryStillMarksItAirborne) {
  JumpAbility& jump = Setup({0, 10, 0});
  diver->characterState = CharacterState::Dead;
  jump.Jump(45, {0, 10, 20});
  EXPECT_EQ(body->Velocity(), Vector3::zero);
  // Entering the phase attempts the same jump again: the velocity stays zero, yet the airborne
  // flag is set.
  diver->target = {0, 10, 20};
  Begin(*diver);
  diver->Next();
  EXPECT_EQ(body->Velocity(), Vector3::zero);
  EXPECT_TRUE(diver->isAirborne);
}

TEST_F(JumpAbilityTest, OnlyThePlayersJumpRaisesItsFeedback) {
  for (bool player : {true, false}) {
    // The recorded list outlives each diver, so it is emptied before the next case.
    RaisedFeedbacks().clear();
    JumpAbility& jump = Setup({0, 10, 0}, player);
    jump.Jump(45, {0, 10, 20});
    EXPECT_EQ(RaisedFeedbacks(), player ? std::vector<std::string>{"Jump"} : std::vector<std::string>{});
    engine::Object::DestroyImmediate(&diver->GetGameObject());
  }
}

}  // namespace
}  // namespace vesk::testing
