/*
 * Drives a VibrationManager with hand-made records and reads back the calls that the engine's
 * Haptics service has logged. Requests go in either straight through Execute or through
 * FeedbackDispatcher, in which case the tests step a frame before they read the log. The log is
 * shared state that grows until ClearCalls, so the tests clear it wherever they compare it whole.
 * Retrigger blocks depend on the clock, which moves only when a test steps it.
 */
#include "feedback/VibrationManager.h"

#include <memory>

#include "engine/services/Services.h"
#include "feedback/FeedbackDispatcher.h"
#include "feedback/SlowMotionData.h"
#include "feedback/SlowMotionManager.h"
#include "feedback/VibrationData.h"
#include "tests/feedback/FeedbackFixture.h"

namespace vesk::testing {
namespace {

using Call = engine::Haptics::Call;
using engine::HapticKind;

class Vibration : public FeedbackFixture {
 protected:
  Vibration() {
    manager = &AddManager<VibrationManager>();
    // The manager plays a Selection as it wakes. Without this clear, that call would stand first
    // in the log and put every count below off by one.
    Haptics().ClearCalls();
  }
  static engine::Haptics& Haptics() { return engine::Services::Current().HapticsOutput(); }
  // Counts one-shots only, so the Stop call that may come before a one-shot does not change the
  // result.
  static int OneShots() {
    int count = 0;
    for (const Call& call : Haptics().Calls()) count += call.type == Call::Type::OneShot ? 1 : 0;
    return count;
  }
  VibrationManager* manager = nullptr;
};

TEST_F(Vibration, TheSwitchGatesHapticsAndTurningItOnIsFelt) {
  VibrationData record;
  record.hapticType = HapticKind::HeavyImpact;
  // The long delay matters here: a block recorded while the switch is off would still hold at the
  // second Execute and silence it.
  record.retriggerDelay = 1.0f;
  data->vibrationEnabled->value(false);
  EXPECT_TRUE(Haptics().Calls().empty()) << "switching off plays nothing";
  manager->Execute(&record, FeedbackType::Collision);
  EXPECT_TRUE(Haptics().Calls().empty());
  EXPECT_TRUE(manager->delayedVibrations().empty());

  data->vibrationEnabled->value(true);
  // The switch itself plays the Selection, with no Stop before it and no record involved.
  EXPECT_EQ(Haptics().Calls(), (std::vector<Call>{Call{Call::Type::OneShot, HapticKind::Selection}}));
  Haptics().ClearCalls();
  manager->Execute(&record, FeedbackType::Collision);
  // With stopContinuousHaptic left at its default, Stop must come before the new haptic.
  EXPECT_EQ(Haptics().Calls(), (std::vector<Call>{Call{Call::Type::Stop}, Call{Call::Type::OneShot, HapticKind::HeavyImpact}}));
}

TEST_F(Vibration, TheRetriggerBlockIsPerTypeAndCountsScaledTime) {
  AddAsset("Collision", {[] {
             auto record = std::make_shared<VibrationData>();
             record->retriggerDelay = 0.3f;
             return record;
           }()});
  // Three requests within 0.06 s fall inside the 0.3 s block, so only the first one plays.
  for (int frame = 0; frame < 3; ++frame) {
    FeedbackDispatcher::Execute(FeedbackType::Collision);
    Step(1, 0.02);
  }
  EXPECT_EQ(OneShots(), 1);
  VibrationData other;
  other.retriggerDelay = 0.3f;
  manager->Execute(&other, FeedbackType::Land);
  EXPECT_EQ(OneShots(), 2) << "another type is not blocked";

  // With the 0.06 s already stepped, 0.36 s have passed since the first play, which is past the
  // 0.3 s block.
  StepSeconds(0.3);
  FeedbackDispatcher::Execute(FeedbackType::Collision);
  Step(1, 0.02);
  EXPECT_EQ(OneShots(), 3) << "0.3 s later it plays again";

  // At time scale 0.1 the block lasts 3 s of real time.
  StepSeconds(0.4);
  // The 0.4 s before this let the previous block run out at normal speed, so the next request
  // plays and starts a block that runs wholly in slow motion.
  engine::Time::Current().SetTimeScale(0.1);
  Haptics().ClearCalls();
  FeedbackDispatcher::Execute(FeedbackType::Collision);
  Step(1, 0.02);
  EXPECT_EQ(OneShots(), 1);
  StepSeconds(2.0);
  FeedbackDispatcher::Execute(FeedbackType::Collision);
  Step(1, 0.02);
  EXPECT_EQ(OneShots(), 1) << "still blocked after 2 real seconds";
  // The second request came after about 0.2 s of scaled time. This wait brings the total to about
  // 3.24 real seconds, or 0.324 scaled, which is past 0.3.
  StepSeconds(1.2);
  FeedbackDispatcher::Execute(FeedbackType::Collision);
  Step(1, 0.02);
  EXPECT_EQ(OneShots(), 2);
}

TEST_F(Vibration, AContinuousHapticNeedsADuration) {
  struct Case {
    float duration;
    Call expected;
  };
  // A continuous record with duration 0 falls back to a one-shot that carries no intensity or
  // sharpness; with 0.4 all three numbers are passed on.
  for (const Case& c : {Case{0.0f, Call{Call::Type::OneShot, HapticKind::Success}},
                        Case{0.4f, Call{Call::Type::Continuous, HapticKind::Success, 0.5f, 0.25f, 0.4f}}}) {
    SCOPED_TRACE(c.duration);
    Haptics().ClearCalls();
    VibrationData record;
    record.hapticType = HapticKind::Success;
    record.continuous = true;
    // Keeps Stop out of the log, so the expected list holds a single call.
    record.stopContinuousHaptic = false;
    record.intensity = 0.5f;
    record.sharpness = 0.25f;
    record.duration = c.duration;
    manager->Execute(&record, FeedbackType::Goal);
    EXPECT_EQ(Haptics().Calls(), (std::vector<Call>{c.expected}));
  }
}

TEST_F(Vibration, WakingPlaysOneSelection) {
  engine::GameObject::Create("second")->AddComponent<VibrationManager>();
  EXPECT_EQ(Haptics().Calls(), (std::vector<Call>{Call{Call::Type::OneShot, HapticKind::Selection}}));
}

}  // namespace
}  // namespace vesk::testing
