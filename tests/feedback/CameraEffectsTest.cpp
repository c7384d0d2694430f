// The field-of-view and screen-shake managers on a camera rig.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/tween/EngineTweens.h"
#include "feedback/FOVData.h"
#include "feedback/FOVManager.h"
#include "feedback/FeedbackDispatcher.h"
#include "feedback/ScreenshakeData.h"
#include "feedback/ScreenshakeManager.h"
#include "tests/feedback/FeedbackFixture.h"

namespace vesk::testing {
namespace {

using engine::Vector3;

// Checks the managers that kick the camera's field of view and shake its rig, by running feedback
// records and sampling the camera and rig as time passes. The camera hangs under a parent object
// because a shake moves that parent, while a kick changes the camera itself. The managers do their
// timed work through tweens with the ids "FOV" and "Screenshake", so the tests also ask the tween
// manager whether anything is still pending. A manager must be added before a record is executed.
class CameraEffects : public FeedbackFixture {
 protected:
  CameraEffects() {
    rig = engine::GameObject::Create("Rig");
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->GetTransform().SetParent(&rig->GetTransform(), false);
    camera = cameraObject->AddComponent<engine::Camera>();
    // Every expected angle below that does not set its own start counts from this 50.
    camera->SetFieldOfView(50.0f);
  }
  float Fov() const { return camera->FieldOfView(); }
  Vector3 RigPosition() const { return rig->GetTransform().LocalPosition(); }

  engine::GameObject* rig = nullptr;
  engine::Camera* camera = nullptr;
};

TEST_F(CameraEffects, TheDefaultKickJumpsToItsTargetAndTweensBackOverHalfASecond) {
  FOVManager& manager = AddManager<FOVManager>();
  AddAsset("Goal", {std::make_shared<FOVData>()});
  ASSERT_NE(FeedbackDispatcher::Execute(FeedbackType::Goal), nullptr);
  Step(1, 0.01);
  EXPECT_FLOAT_EQ(Fov(), 60.0f);
  // Somewhere on the way back, so just the bounds are checked; the exact value depends on the
  // ease.
  StepSeconds(0.25);
  EXPECT_GT(Fov(), 50.0f);
  EXPECT_LT(Fov(), 60.0f);
  // Now 0.01 + 0.25 + 0.4 = 0.66 s in, past the half second of the return.
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(Fov(), 50.0f);
  EXPECT_FLOAT_EQ(manager.initialFOV(), 50.0f);
  EXPECT_FALSE(engine::EngineTweens::Current().IsTweeningId("FOV"));
}

TEST_F(CameraEffects, ARelativeKickReturnsAndASecondKickDuringTheHoldKeepsTheFirstOrigin) {
  FOVManager& manager = AddManager<FOVManager>();
  camera->SetFieldOfView(60.0f);
  FOVData kick;
  kick.isRelative = true;
  kick.relativeFOV = 10.0f;
  kick.hasDuration = true;
  kick.duration = 1.0f;
  kick.instantEnd = true;
  manager.Execute(&kick);
  EXPECT_FLOAT_EQ(Fov(), 70.0f);
  StepSeconds(0.2);
  // Measured from the current 70, a second relative kick would reach 80. The running one is undone
  // first, so the sum is 60 + 10 again.
  manager.Execute(&kick);
  EXPECT_FLOAT_EQ(Fov(), 70.0f) << "back to 60 after the kill, then its own target";
  // 1.1 s after the first kick, whose hold would have ended at 1.0 s. The second one ends at 0.2 +
  // 1.0 = 1.2 s.
  StepSeconds(0.9);
  EXPECT_FLOAT_EQ(Fov(), 70.0f) << "the first kick's end call is gone";
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(Fov(), 60.0f);
}

TEST_F(CameraEffects, AResetRecordGoesBackToTheRememberedValueAndSchedulesNothing) {
  FOVManager& manager = AddManager<FOVManager>();
  FOVData kick;
  kick.hasDuration = true;
  kick.duration = 5.0f;
  // The hold of 5 s leaves an end call pending, which the reset has to remove as well.
  manager.Execute(&kick);
  EXPECT_FLOAT_EQ(Fov(), 60.0f);
  FOVData reset;
  reset.resetFOV = true;
  manager.Execute(&reset);
  EXPECT_FLOAT_EQ(Fov(), 50.0f);
  EXPECT_FALSE(engine::EngineTweens::Current().IsTweeningId("FOV"));
}

TEST_F(CameraEffects, ATweenedStartCountsScaledTimeWhenAsked) {
  FOVManager& manager = AddManager<FOVManager>();
  engine::Time::Current().SetTimeScale(0.5);
  FOVData kick;
  kick.instantStart = false;
  kick.startDuration = 1.0f;
  // Without an end the view stays at its target, so the last check can expect 60.
  kick.hasEnd = false;
  kick.timeScaleIndependant = false;
  kick.startEase = engine::EaseKind::Linear;
  manager.Execute(&kick);
  StepSeconds(1.0);
  // One real second is 0.5 s of scaled time: 50 + 10 * 0.5 = 55. The view moves 5 degrees per real
  // second here, so the tolerance of 0.3 allows for about 0.06 s of frame rounding.
  EXPECT_NEAR(Fov(), 55.0f, 0.3f) << "half the way after one real second at scale 0.5";
  // 2.1 real seconds in total are 1.05 scaled ones, just past the start duration.
  StepSeconds(1.1);
  EXPECT_FLOAT_EQ(Fov(), 60.0f);
}

TEST_F(CameraEffects, ShakeOnlyWhileSwitchedOn) {
  ScreenshakeManager& manager = AddManager<ScreenshakeManager>();
  data->screenshakeEnabled->value(false);
  ScreenshakeData shake;
  manager.Execute(&shake);
  // Switched off, the record is dropped before any tween starts; the same record works once the
  // setting is on.
  EXPECT_FALSE(engine::EngineTweens::Current().IsTweeningId("Screenshake"));
  data->screenshakeEnabled->value(true);
  manager.Execute(&shake);
  EXPECT_TRUE(engine::EngineTweens::Current().IsTweeningId("Screenshake"));
  StepSeconds(0.1);
  EXPECT_NE(RigPosition(), Vector3(0, 0, 0));
}

TEST_F(CameraEffects, AShakeDuringAPunchCompletesThePunchAndTheRigComesBackToRest) {
  ScreenshakeManager& manager = AddManager<ScreenshakeManager>();
  ScreenshakeData punch;
  punch.shakeType = ScreenshakeData::ShakeType::Punch;
  punch.duration = 1.0f;
  manager.Execute(&punch);
  StepSeconds(0.2);
  ScreenshakeData shake;
  shake.duration = 0.3f;
  // The punch still has 0.8 s to run. It is completed rather than left to mix with the shake, so
  // one tween carries the id.
  manager.Execute(&shake);
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  EXPECT_EQ(tweens.Find(engine::TweenQuery::ById("Screenshake")).size(), 1u) << "only the new shake";
  // Just past the 0.3 s shake. The rig is then brought home by a tween that targets its transform
  // but does not carry the shake's id, so the two checks differ.
  StepSeconds(0.32);
  EXPECT_FALSE(tweens.IsTweeningId("Screenshake"));
  EXPECT_TRUE(tweens.IsTweeningTarget(&rig->GetTransform())) << "the return to rest";
  // 0.84 s after the shake began, so the return has to finish within about 0.54 s.
  StepSeconds(0.52);
  EXPECT_EQ(RigPosition(), Vector3(0, 0, 0));
  EXPECT_FALSE(tweens.IsTweeningTarget(&rig->GetTransform()));
}

TEST_F(CameraEffects, ACameraWithoutParentGetsNoShake) {
  // Detached before the manager is added, so the manager never sees the rig as the camera's
  // parent.
  camera->GetGameObject().GetTransform().SetParent(nullptr, true);
  ScreenshakeManager& manager = AddManager<ScreenshakeManager>();
  ScreenshakeData shake;
  manager.Execute(&shake);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "The main camera has no parent to shake"), 1);
  // The warning takes the place of the shake: no tween of any id is created.
  EXPECT_EQ(engine::EngineTweens::Current().TotalCount(), 0);
}

}  // namespace
}  // namespace vesk::testing
