#include <gtest/gtest.h>

#include "DiveFixture.h"
#include "characters/abilities/SwimmingAbility.h"

namespace vesk::testing {
namespace {

class SwimmingAbilityTest : public DiveFixture {
 protected:
  SwimmingAbilityTest() : diver(MakeDiver()) {
    diver.GetGameObject().AddComponent<SwimmingAbility>()->state = GameplayState::Wait;
    Step();
  }
  TestDiver& diver;
};

TEST_F(SwimmingAbilityTest, DrownsOneAndAHalfRealSecondsAfterTheFirstEntry) {
  engine::Time::Current().SetTimeScale(0.1);  // slow motion does not stretch the wait
  diver.GetGameObject().SendMessage("OnWaterEnter");
  EXPECT_TRUE(diver.isSwimming);
  Step(10, 0.1);  // 1.0 s
  diver.GetGameObject().SendMessage("OnWaterEnter");  // ignored: the first entry counts
  Step(4, 0.1);   // 1.4 s
  EXPECT_NE(diver.characterState, CharacterState::Dead);
  Step(2, 0.1);   // 1.6 s
  EXPECT_EQ(diver.characterState, CharacterState::Dead);
}

TEST_F(SwimmingAbilityTest, ADiverRemovedBeforeTheDeathIsLeftAlone) {
  diver.GetGameObject().SendMessage("OnWaterEnter");
  engine::Object::Destroy(&diver.GetGameObject());
  Step(120, 0.02);  // well past the delay: the call is skipped, nothing touches the gone diver
  SUCCEED();
}

}  // namespace
}  // namespace vesk::testing
