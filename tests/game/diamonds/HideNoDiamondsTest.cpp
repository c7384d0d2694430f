/*
 * Checks that an object shrinks away while the balance is empty, returns to its own scale with the
 * first diamond and then stays, and that the shrinking follows game time.
 */
#include "game/HideNoDiamonds.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/game/diamonds/DiamondsFixture.h"

namespace vesk::testing {
namespace {

TEST_F(DiamondsFixture, AnEmptyBalanceHidesUntilTheFirstDiamondForGood) {
  engine::GameObject* object = engine::GameObject::Create("Diamonds Button");
  // A scale other than one shows that the object's own scale is restored.
  object->GetTransform().SetLocalScale({2, 2, 2});
  auto* hide = object->AddComponent<HideNoDiamonds>();
  EXPECT_TRUE(hide->IsHidden());
  Step(5);
  EXPECT_EQ(object->GetTransform().LocalScale(), engine::Vector3::zero);

  balance->value(3);
  EXPECT_FALSE(hide->CanBeHidden());
  Step(5);
  EXPECT_EQ(object->GetTransform().LocalScale(), engine::Vector3(2, 2, 2));

  balance->value(0);
  Step(5);
  EXPECT_FALSE(hide->IsHidden()) << "once shown it stays shown";
  EXPECT_EQ(object->GetTransform().LocalScale(), engine::Vector3(2, 2, 2));
}

TEST_F(DiamondsFixture, HidingRunsOnGameTime) {
  // Frames still pass below, but game time stands still, so the scale must not change.
  engine::Time::Current().SetTimeScale(0.0);
  engine::GameObject* object = engine::GameObject::Create("Diamonds Button");
  object->AddComponent<HideNoDiamonds>();
  Step(10);
  EXPECT_EQ(object->GetTransform().LocalScale(), engine::Vector3::one);
}

}  // namespace
}  // namespace vesk::testing
