/*
 * Checks three ways to keep characters inside limits. The two move clamps write direction locks on
 * a move ability, for one character or for a crowd, and leave the position alone; the position
 * clamp moves the transform back itself. Tests place a character outside a limit, step the engine,
 * and read the locks, the velocity or the position.
 */
#include <gtest/gtest.h>

#include "MovementFixture.h"
#include "characters/movement/BaseClampMoveAbility.h"
#include "characters/movement/BaseClampPositionAbility.h"
#include "characters/movement/BaseCrowdClampMoveAbility.h"
#include "characters/movement/BaseCrowdMoveAbility.h"
#include "characters/movement/BaseMoveAbility.h"
#include "engine/math/Quaternion.h"

namespace vesk::testing {
namespace {

using engine::Quaternion;
using engine::Vector3;

using ClampAbilitiesTest = MovementFixture;

TEST_F(ClampAbilitiesTest, LockClampStopsOutwardMovementWithoutMovingBack) {
  // Starts at 3.5, already past the limit of 3, so only the outward direction may be locked.
  Character runner = MakeCharacter("Runner", {3.5f, 0, 0});
  auto* move = runner.object->AddComponent<BaseMoveAbility>();
  move->moveType = BaseMoveAbility::MoveType::Strafe;
  move->inputType = BaseMoveAbility::InputType::Absolute;
  auto* clamp = runner.object->AddComponent<BaseClampMoveAbility>();
  clamp->xClamp = true;
  clamp->xMax = 3;
  move->lockFrontMovement = true;  // z is not clamped: left as it is
  Step();
  EXPECT_TRUE(move->lockRightMovement);
  EXPECT_FALSE(move->lockLeftMovement);
  EXPECT_TRUE(move->lockFrontMovement);

  runner.inputs->touchDeltaPosition({0.1f, 0});  // drag right
  Step(3);
  EXPECT_NEAR(runner.object->GetTransform().Position().x, 3.5f, 1e-4);
  EXPECT_NEAR(runner.body->Velocity().x, 0, 1e-4);
  // The right lock removes x = 2. The front lock is on too, but z = -1 points backward and so
  // survives.
  runner.body->SetVelocity({2, 0, -1});
  move->LockVelocity();
  EXPECT_EQ(runner.body->Velocity(), Vector3(0, 0, -1));

  // Inward is still free.
  runner.inputs->touchDeltaPosition({-0.1f, 0});
  Step(3);
  // The way back in stays open: the drag to the left gives a clear negative speed.
  EXPECT_LT(runner.body->Velocity().x, -1);
}

TEST_F(ClampAbilitiesTest, LockClampMeasuresAlongTheCharactersOwnAxes) {
  // Turned a quarter round, the local x of world position (0, 0, -4) is 4.
  Character runner = MakeCharacter("Runner", {0, 0, -4});
  // After this turn the local right axis is world -z. The character is 4 along it, beyond 3,
  // although its world x is 0.
  runner.object->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
  auto* move = runner.object->AddComponent<BaseMoveAbility>();
  auto* clamp = runner.object->AddComponent<BaseClampMoveAbility>();
  clamp->xClamp = true;
  clamp->xMax = 3;
  Step();
  EXPECT_TRUE(move->lockRightMovement);
}

TEST_F(ClampAbilitiesTest, LockClampWithoutMoveAbilityWarnsAndDoesNothing) {
  Character runner = MakeCharacter();
  runner.object->AddComponent<BaseClampMoveAbility>()->xClamp = true;
  Step();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No BaseMoveAbility found"));
}

TEST_F(ClampAbilitiesTest, CrowdClampWritesEveryLockFromAnyMember) {
  engine::GameObject* leader = engine::GameObject::Create("Crowd");
  auto* crowd = leader->AddComponent<BaseCrowdMoveAbility>();
  auto* clamp = leader->AddComponent<BaseCrowdClampMoveAbility>();
  clamp->xClamp = true;
  clamp->xMax = 2;
  Character inside = MakeCharacter("Inside", {0, 0, 0});
  // Only this member is past a limit: -2.5 lies below -2, the mirror of the maximum. One member is
  // enough to lock left for the whole crowd.
  Character outside = MakeCharacter("Outside", {-2.5f, 0, 50});
  crowd->AddController(inside.controller);
  crowd->AddController(outside.controller);
  crowd->lockFrontMovement = true;
  crowd->lockBackMovement = true;
  Step();
  EXPECT_TRUE(crowd->lockLeftMovement);
  EXPECT_FALSE(crowd->lockRightMovement);
  // z is not clamped: its locks are cleared every frame.
  EXPECT_FALSE(crowd->lockFrontMovement);
  EXPECT_FALSE(crowd->lockBackMovement);
  // Set again to show that the clearing is repeated, unlike the single clamp, which leaves the
  // locks of an unclamped axis alone.
  crowd->lockFrontMovement = true;
  Step();
  EXPECT_FALSE(crowd->lockFrontMovement);
}

TEST_F(ClampAbilitiesTest, PositionClampMovesBackOnEachAxisInOrder) {
  Character runner = MakeCharacter("Runner", {9, 0.75f, -9});
  auto* clamp = runner.object->AddComponent<BaseClampPositionAbility>();
  clamp->yClamp = true;  // limits (0, 0): the height is held at exactly 0
  clamp->xClamp = true;
  clamp->xMax = 4;
  clamp->zClamp = true;
  clamp->zMirror = false;
  clamp->zMin = 1;
  // The order of the two cuts matters: -9 is first raised to 1 and then lowered to -1. The other
  // order would end at 1.
  clamp->zMax = -1;  // min above max: max wins
  Step();
  const Vector3 position = runner.object->GetTransform().Position();
  EXPECT_FLOAT_EQ(position.y, 0);
  EXPECT_NEAR(position.x, 4, 1e-5);
  EXPECT_NEAR(position.z, -1, 1e-5);
  // With x still mirrored, -7 comes back to -4, and the height returns to 0 from 3.
  runner.object->GetTransform().SetPosition({-7, 3, 0});
  Step();
  EXPECT_NEAR(runner.object->GetTransform().Position().x, -4, 1e-5);
  EXPECT_FLOAT_EQ(runner.object->GetTransform().Position().y, 0);
}

}  // namespace
}  // namespace vesk::testing
