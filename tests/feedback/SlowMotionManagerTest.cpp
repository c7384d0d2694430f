/*
 * Checks how slow motion changes the engine's time scale and physics step, and how it gives them
 * back. Some tests go through a dispatch, which needs a Step to take effect; others hand a record
 * straight to the manager, which acts within the call. StepSeconds counts real time, so holds and
 * returns can be measured while the scale is low. The last test covers the trigger volume that
 * raises the effect.
 */
#include "feedback/SlowMotionManager.h"

#include <memory>

#include "engine/tween/EngineTweens.h"
#include "feedback/FeedbackDispatcher.h"
#include "feedback/SlowMotionData.h"
#include "feedback/SlowmotionVolume.h"
#include "characters/CharacterController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "tests/feedback/FeedbackFixture.h"

namespace vesk::testing {
namespace {

class SlowMotion : public FeedbackFixture {
 protected:
  // The base fixture's constructor has already made the engine by now, so the manager can be added
  // here.
  SlowMotion() { manager = &AddManager<SlowMotionManager>(); }
  SlowMotionManager* manager = nullptr;
};

TEST_F(SlowMotion, TheDefaultsDropAtOnceAndReturnOverHalfARealSecond) {
  AddAsset("Slowmotion", {std::make_shared<SlowMotionData>()});
  ASSERT_NE(FeedbackDispatcher::Execute(FeedbackType::Slowmotion), nullptr);
  Step(1, 0.01);
  EXPECT_NEAR(TimeScale(), 0.1, 1e-6);
  // The physics step is scaled along with time: 0.02 times 0.1 is 0.002.
  EXPECT_NEAR(FixedStep(), 0.002, 1e-6) << "the physics step follows";
  EXPECT_TRUE(manager->isActive);
  // About 0.26 seconds in, the half-second return is under way, so the scale lies between its two
  // ends. The next 0.3 seconds carry it past the end.
  StepSeconds(0.25);
  EXPECT_GT(TimeScale(), 0.1);
  EXPECT_LT(TimeScale(), 1.0);
  EXPECT_TRUE(manager->isActive);
  StepSeconds(0.3);
  EXPECT_DOUBLE_EQ(TimeScale(), 1.0);
  EXPECT_NEAR(FixedStep(), 0.02, 1e-6);
  EXPECT_FALSE(manager->isActive);
}

TEST_F(SlowMotion, AnInstantEndAfterAHoldReturnsAtOnce) {
  SlowMotionData record;
  record.hasDuration = true;
  record.duration = 1.0f;
  record.instantEnd = true;
  manager->Execute(&record);
  // At a scale of 0.1 a hold counted in game time would last ten real seconds. Here it is still on
  // at 0.9 and over by 1.1.
  StepSeconds(0.9);
  EXPECT_NEAR(TimeScale(), 0.1, 1e-6) << "the hold counts real time";
  StepSeconds(0.2);
  EXPECT_DOUBLE_EQ(TimeScale(), 1.0);
  EXPECT_NEAR(FixedStep(), 0.02, 1e-6);
  EXPECT_FALSE(manager->isActive);
}

TEST_F(SlowMotion, AResetDuringSlowMotionKillsItAndEndsInactive) {
  SlowMotionData slow;
  slow.hasDuration = true;
  slow.duration = 2.0f;
  manager->Execute(&slow);
  StepSeconds(0.5);
  SlowMotionData reset;
  reset.resetTimeScale = true;
  manager->Execute(&reset);
  // No frame is stepped first: the reset has restored the scale by the time the call returns.
  EXPECT_DOUBLE_EQ(TimeScale(), 1.0);
  EXPECT_FALSE(manager->isActive);
  EXPECT_FALSE(engine::EngineTweens::Current().IsTweeningId("SlowMotion"));
  // Three seconds go well past the two-second hold, so anything left of the first request would
  // show up here.
  StepSeconds(3.0);
  EXPECT_DOUBLE_EQ(TimeScale(), 1.0);
}

TEST_F(SlowMotion, ASecondRequestKeepsTheScaleFromBeforeTheFirst) {
  engine::Time::Current().SetTimeScale(0.8);
  SlowMotionData first;
  first.hasDuration = true;
  first.duration = 1.0f;
  manager->Execute(&first);
  StepSeconds(0.3);
  SlowMotionData second;
  second.timeScale = 0.3f;
  second.instantStart = false;
  second.startDuration = 0.2f;
  manager->Execute(&second);
  // The scale is 0.1 when the second request arrives. Saving that value as the one to return to
  // would leave the game slow for good.
  EXPECT_NEAR(manager->initialTimeScale(), 0.8, 1e-6);
  StepSeconds(0.21);
  // The start tween takes 0.2 seconds, and the wide tolerance leaves room for the return having
  // just begun.
  EXPECT_NEAR(TimeScale(), 0.3, 0.02);
  StepSeconds(0.6);
  EXPECT_NEAR(TimeScale(), 0.8, 1e-6);
  EXPECT_FALSE(manager->isActive);
}

TEST_F(SlowMotion, ATweenedStartWithoutEndEndsInactiveAtItsTarget) {
  SlowMotionData record;
  record.instantStart = false;
  record.hasEnd = false;
  record.timeScale = 0.25f;
  manager->Execute(&record);
  EXPECT_TRUE(manager->isActive);
  // The start tween ends within this time. With no end phase the scale stays at its target, and
  // the manager still reports itself inactive.
  StepSeconds(0.6);
  EXPECT_NEAR(TimeScale(), 0.25, 1e-6);
  EXPECT_FALSE(manager->isActive);
}

TEST_F(SlowMotion, AnOvershootingEaseNeverLeavesTheEngineRange) {
  SlowMotionData record;
  record.timeScale = 0.0f;
  record.instantEnd = false;
  // This ease first moves below its starting value. Starting from a scale of 0, the raw result
  // would be negative.
  record.endEase = engine::EaseKind::InBack;
  record.endDuration = 0.5f;
  manager->Execute(&record);
  double lowest = TimeScale();
  double smallestStep = FixedStep();
  // The dip is brief, so the lowest values are gathered frame by frame. The 40 frames cover 0.8
  // seconds, beyond the half-second return.
  for (int i = 0; i < 40; ++i) {
    Step(1, 0.02);
    lowest = std::min(lowest, TimeScale());
    smallestStep = std::min(smallestStep, FixedStep());
  }
  EXPECT_GE(lowest, 0.0);
  // The physics step keeps a floor above zero even while the time scale is 0.
  EXPECT_GE(smallestStep, 1e-4);
  EXPECT_DOUBLE_EQ(TimeScale(), 1.0);
}

TEST_F(SlowMotion, TheVolumeFiresOnlyForThePlayersLivingDiver) {
  AddAsset("Slowmotion", {std::make_shared<SlowMotionData>()});
  auto* volume = engine::GameObject::Create("Volume")->AddComponent<SlowmotionVolume>();
  struct Case {
    const char* name;
    bool hasDiver;
    bool isPlayer;
    bool dead;
    bool fires;
  };
  for (const Case& c : {Case{"player", true, true, false, true}, Case{"opponent", true, false, false, false},
                        Case{"dead player", true, true, true, false}, Case{"no diver", false, false, false, false}}) {
    SCOPED_TRACE(c.name);
    engine::Time::Current().SetTimeScale(1.0);
    engine::GameObject* root = engine::GameObject::Create(c.name);
    if (c.hasDiver) {
      auto* diver = root->AddComponent<CharacterController>();
      diver->isPlayer = c.isPlayer;
      if (c.dead) diver->characterState = CharacterState::Dead;
    }
    // The collider sits on a child without a controller, so the volume has to look up through the
    // parents to find the diver.
    engine::GameObject* limb = engine::GameObject::Create("limb");
    limb->GetTransform().SetParent(&root->GetTransform(), false);
    auto* collider = limb->AddComponent<engine::BoxCollider>();
    volume->OnTriggerEnter(*collider);
    Step(1, 0.01);
    // The limit of 0.5 lies between the slowed scale of 0.1 and the normal 1.0.
    EXPECT_EQ(TimeScale() < 0.5, c.fires);
    // One second lets the effect return fully, so a case that fires does not slow the next one.
    StepSeconds(1.0);
  }
}

}  // namespace
}  // namespace vesk::testing
