/*
 * Checks how touch input, forward mode, locks, limits, stun and game state turn into a body's
 * velocity, for a single character and for a crowd. Setup adds a move ability and lets a test
 * configure it before the first step; tests then set input or call Move and step the engine. The
 * ability works through forces, so a velocity often shows the result one physics step later, while
 * locks act on it at once. The crowd test also follows the members into the camera's target list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MovementFixture.h"
#include "characters/camera/BaseCameraFollowCrowdPosition.h"
#include "characters/movement/BaseCrowdMoveAbility.h"
#include "characters/movement/BaseMoveAbility.h"
#include "engine/math/Quaternion.h"

namespace vesk::testing {
namespace {

using engine::Quaternion;
using engine::Vector3;
using Move = BaseMoveAbility;

class MoveAbilityTest : public MovementFixture {
 protected:
  // The callback runs before the step that starts the ability, so start-up code already sees the
  // settings. It is a plain function pointer: the lambdas passed in cannot capture anything.
  Move& Setup(void (*configure)(Move&) = nullptr) {
    runner = MakeCharacter();
    Move* move = runner.object->AddComponent<Move>();
    if (configure != nullptr) configure(*move);
    Step();  // starts the ability
    return *move;
  }
  Character runner;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(MoveAbilityTest, ReachesTheGoalVelocityInOneStepWhateverTheMass) {
  Move& move = Setup([](Move& m) {
    m.forwardType = Move::ForwardType::Always;
    m.movementOffset = {1, 0, 0};
  });
  runner.body->SetMass(40);
  // The character's forward is world +x, so 5 forward plus the offset of 1 gives x = 6. The old z
  // of -2 is cancelled and y = 3 is kept, while the movement itself stays in local axes as (0, 0,
  // 5).
  runner.object->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));  // local forward is world +x
  runner.body->SetVelocity({0, 3, -2});
  Step();
  // Goal: offset + forward x speed; the vertical part of the force is ignored.
  ExpectNear(runner.body->Velocity(), {6, 3, 0});
  ExpectNear(move.movement, {0, 0, 5});
  Step();
  EXPECT_EQ(runner.controller->characterState, CharacterState::Running);
}

TEST_F(MoveAbilityTest, ForwardWithoutAFingerBrakesWithinTheDecelerationLimit) {
  Move& move = Setup([](Move& m) {
    m.useDeceleration = true;
    m.deceleration = 10;
  });
  runner.body->SetVelocity({0, 0, 4});
  Step();
  ExpectNear(runner.body->Velocity(), {0, 0, 3.8f});  // 10 u/s² for 0.02 s
  // Without the limit the remaining 3.8 is braked away completely.
  move.useDeceleration = false;
  Step(2);
  ExpectNear(runner.body->Velocity(), {0, 0, 0});
  EXPECT_EQ(runner.controller->characterState, CharacterState::Idle);

  runner.inputs->touchDown(true);
  Step(2);  // input is read in the frame, forces follow in the next physics step
  ExpectNear(runner.body->Velocity(), {0, 0, 5});
}

TEST_F(MoveAbilityTest, StrafeInputFromTouchDeltas) {
  struct Case {
    Move::InputType type;
    float delta;
    bool finger;
    Vector3 movement;
  };
  // A drag to the left with a finger down gives (-1, 0, 1), of length √2. Normalised and
  // multiplied by the speed of 5, each part is about 3.54.
  const float diagonal = 5 / std::sqrt(2.0f);
  const std::vector<Case> cases = {
      // 2 % of the screen width, scaled by 100 and not normalised.
      {Move::InputType::Relative, 0.02f, false, {10, 0, 0}},
      {Move::InputType::Relative, -0.01f, true, {-5, 0, 5}},
      // Only the drag's sign, normalised with the forward part.
      {Move::InputType::Absolute, -0.3f, true, {-diagonal, 0, diagonal}},
      {Move::InputType::Absolute, 0.0f, false, {0, 0, 0}},
  };
  Move& move = Setup([](Move& m) { m.moveType = Move::MoveType::Strafe; });
  // One ability serves all cases, so each sets the type, finger and drag anew. For the first, 0.02
  // * 100 * 5 = 10, and without a finger there is no forward part.
  for (const Case& c : cases) {
    move.inputType = c.type;
    runner.inputs->touchDown(c.finger);
    runner.inputs->touchDeltaPosition({c.delta, 0});
    Step(2);
    ExpectNear(move.movement, c.movement);
  }
}

TEST_F(MoveAbilityTest, LocksRemoveDirectionsAndVelocity) {
  Move& move = Setup([](Move& m) {
    m.moveType = Move::MoveType::Manual;
    m.lockRightMovement = true;
    m.lockBackMovement = true;
  });
  // Right and back are locked, so x = 1 and z = -1 become 0; y has no lock. The opposite
  // directions pass unchanged.
  EXPECT_EQ(move.GetLockedDirections({1, 1, -1}), Vector3(0, 1, 0));
  EXPECT_EQ(move.GetLockedDirections({-1, 0, 1}), Vector3(-1, 0, 1));
  runner.body->SetVelocity({3, 0, -3});
  move.Move({1, 0, -1});
  // No step runs after Move: the locked velocity is removed inside the call itself.
  EXPECT_EQ(runner.body->Velocity(), Vector3(0, 0, 0));
}

TEST_F(MoveAbilityTest, SeparatedAxesHaveTheirOwnSpeedsAndCaps) {
  Move& move = Setup([](Move& m) {
    m.moveType = Move::MoveType::Manual;
    m.inputAxis = Move::InputAxis::Separated;
    m.speeds = {2, 0, 8};
    m.useAccelerations = true;
    m.accelerations = {1000, 1000, 50};
    m.useDecelerations = true;
    m.decelerations = {0, 0, 0};
  });
  runner.body->SetVelocity({0, 0, 0});
  // The x cap allows 1000 * 0.02 = 20 per step, more than the 2 needed. On z only 1 of the wanted
  // 8 is reached.
  move.Move({1, 0, 1});
  Step();
  // x reaches 2 at once; z is capped at 50 u/s² (1 u/s in one step).
  ExpectNear(runner.body->Velocity(), {2, 0, 1});
  // Without x input that axis falls under the deceleration cap, and a cap of 0 means that x keeps
  // its speed of 2.
  move.Move({0, 0, 1});
  Step();
  // x no longer moves and may not decelerate at all.
  EXPECT_NEAR(runner.body->Velocity().x, 2, 1e-3);
}

TEST_F(MoveAbilityTest, NotPlayingOrDeadBrakesTowardTheOffset) {
  Move& move = Setup([](Move& m) { m.forwardType = Move::ForwardType::Always; });
  move.movementOffset = {0, 0, 1};
  SetPlaying(false);
  Step();
  // Forward is set to Always, so a moving character would have a goal of 1 + 5 = 6; reaching just
  // 1 shows that only the offset is left.
  ExpectNear(runner.body->Velocity(), {0, 0, 1});
  SetPlaying(true);
  runner.controller->characterState = CharacterState::Dead;
  runner.body->SetVelocity({0, 0, 9});
  Step();
  ExpectNear(runner.body->Velocity(), {0, 0, 1});
  // Braking must not replace the dead state with Idle or Running.
  EXPECT_EQ(runner.controller->characterState, CharacterState::Dead);
}

TEST_F(MoveAbilityTest, StunLastsScaledGameTimeAndEnablingClearsIt) {
  Move& move = Setup([](Move& m) { m.forwardType = Move::ForwardType::Always; });
  engine::Time::Current().SetTimeScale(0.5);
  // At half time scale, 2 s of game time last 4 s of real time.
  move.Stun(2);
  EXPECT_TRUE(move.IsStunned());
  runner.body->SetVelocity({});
  // 3.9 s of real time is 1.95 s of game time: still stunned, no force.
  for (int i = 0; i < 195; ++i) engine->StepFrame(kStep);
  EXPECT_TRUE(move.IsStunned());
  EXPECT_EQ(runner.body->Velocity(), Vector3());
  // Ten more frames make 4.1 s of real time, or 2.05 s of game time.
  for (int i = 0; i < 10; ++i) engine->StepFrame(kStep);
  EXPECT_FALSE(move.IsStunned());

  move.Stun(100);
  move.SetEnabled(false);
  move.SetEnabled(true);
  EXPECT_FALSE(move.IsStunned());
}

TEST_F(MoveAbilityTest, MissingJoystickIsReported) {
  Setup([](Move& m) { m.moveType = Move::MoveType::Joystick; });
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No joystick found"));
}

TEST_F(MoveAbilityTest, CrowdMovesLivingMembersAndFeedsTheCrowdCameras) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Crowd camera");
  auto* camera = cameraObject->AddComponent<BaseCameraFollowCrowdPosition>();
  engine::GameObject* leader = engine::GameObject::Create("Crowd");
  auto* crowd = leader->AddComponent<BaseCrowdMoveAbility>();
  // In this mode, parenting a character to the leader is enough to make it a member: the counts
  // below change without a step or an AddController call.
  crowd->crowdType = BaseCrowdMoveAbility::CrowdType::Children;
  crowd->forwardType = BaseMoveAbility::ForwardType::Always;
  crowd->lockFrontMovement = true;
  crowd->inputSpace = BaseMoveAbility::InputSpace::World;
  Step();
  EXPECT_TRUE(camera->targets.empty());

  Character alive = MakeCharacter("Alive", {-5, 0, 0});
  Character dead = MakeCharacter("Dead", {5, 0, 0});
  // A dead member still counts as a controller and a camera target; it just gets no movement.
  dead.controller->characterState = CharacterState::Dead;
  alive.object->GetTransform().SetParent(&leader->GetTransform());
  dead.object->GetTransform().SetParent(&leader->GetTransform());
  ASSERT_EQ(crowd->controllers.size(), 2u);
  ASSERT_EQ(camera->targets.size(), 2u);
  EXPECT_EQ(camera->targets[0].Get(), alive.object);

  crowd->lockFrontMovement = false;
  Step();
  ExpectNear(alive.body->Velocity(), {0, 0, 5});
  ExpectNear(dead.body->Velocity(), {0, 0, 0});

  // Front lock: the forward velocity is zeroed in world axes.
  crowd->lockFrontMovement = true;
  alive.body->SetVelocity({1, 0, 3});
  crowd->Move({0, 0, 1});
  ExpectNear(alive.body->Velocity(), {1, 0, 0});
  EXPECT_EQ(crowd->movement, Vector3());

  crowd->RemoveController(alive.controller);
  EXPECT_EQ(camera->targets.size(), 1u);
  // Adding the same controller twice must leave one entry, so the camera follows two targets and
  // not three.
  crowd->AddController(alive.controller);
  crowd->AddController(alive.controller);
  EXPECT_EQ(camera->targets.size(), 2u);
}

}  // namespace
}  // namespace vesk::testing
