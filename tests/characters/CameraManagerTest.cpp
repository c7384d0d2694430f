/*
 * Checks how a camera manager moves its rig between named virtual cameras, either instantly or by
 * a blend, and how it tracks the active one afterwards. The fixture builds a rig, spring and lens
 * chain for the manager, and MakeCamera builds a matching chain for a virtual camera, which
 * registers itself as it is activated. SetActiveCamera takes a target, an instant flag and a flag
 * that overrides director mode. Tests then step the clock by hand and compare the rig's position,
 * spring offset and field of view with values worked out from the start and end poses.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CharactersFixture.h"
#include "characters/camera/BaseCameraManager.h"
#include "characters/camera/BaseVirtualCamera.h"
#include "engine/rendering/Camera.h"
#include "engine/tween/EngineTweens.h"

namespace vesk::testing {
namespace {

// Counts the manager's hook calls on the camera.
class CountingCamera : public BaseVirtualCamera {
 public:
  // The two counters separate progress from completion: a blend that is cut short may raise the
  // first but must leave the second unchanged.
  int blends = 0;
  int blendEnds = 0;
  void OnBlend() override { ++blends; }
  void OnBlendEnded() override { ++blendEnds; }
};

class CameraManagerTest : public CharactersFixture {
 protected:
  CameraManagerTest() {
    MakeGameData();
    engine::GameObject* rig = engine::GameObject::Create("Rig");
    // The rig is activated last, so the manager wakes with its spring and lens already in place.
    rig->SetActive(false);
    engine::GameObject* spring = engine::GameObject::Create("Spring");
    spring->GetTransform().SetParent(&rig->GetTransform(), false);
    engine::GameObject* lens = engine::GameObject::Create("Lens");
    lens->GetTransform().SetParent(&spring->GetTransform(), false);
    rigCamera = lens->AddComponent<engine::Camera>();
    // This is the starting field of view for blends, so a blend to 30 passes through 45 at its
    // midpoint.
    rigCamera->SetFieldOfView(60);
    manager = rig->AddComponent<BaseCameraManager>();
    rig->SetActive(true);
  }

  // A virtual camera rig at `position` with spring offset `spring` and field of view `fov`.
  CountingCamera* MakeCamera(const std::string& name, const engine::Vector3& position,
                             const engine::Vector3& spring = {0, 0, -5}, float fov = 40,
                             bool configure(CountingCamera&) = nullptr) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->SetActive(false);
    root->GetTransform().SetPosition(position);
    engine::GameObject* springObject = engine::GameObject::Create(name + " spring");
    springObject->GetTransform().SetParent(&root->GetTransform(), false);
    springObject->GetTransform().SetLocalPosition(spring);
    engine::GameObject* lens = engine::GameObject::Create(name + " lens");
    lens->GetTransform().SetParent(&springObject->GetTransform(), false);
    lens->AddComponent<engine::Camera>()->SetFieldOfView(fov);
    auto* camera = root->AddComponent<CountingCamera>();
    // Settings must be applied before activation, since flags such as activateOnAwake are read as
    // the camera wakes. The callback's bool result is ignored.
    if (configure != nullptr) configure(*camera);
    root->SetActive(true);
    return camera;
  }

  engine::Vector3 RigPosition() const { return manager->GetTransform().Position(); }

  BaseCameraManager* manager = nullptr;
  engine::Camera* rigCamera = nullptr;
};

// No frame is stepped here, so registration has to finish inside the SetActive call that ends
// MakeCamera. The table key is the name of the root object, not of its spring or lens.
TEST_F(CameraManagerTest, RegistrationHidesTheCameraAndFilesItByName) {
  CountingCamera* aim = MakeCamera("Aim", {10, 0, 0});
  EXPECT_FALSE(aim->GetGameObject().ActiveSelf());
  EXPECT_FALSE(aim->Camera()->Enabled());
  EXPECT_EQ(aim->Camera()->Depth(), 0);
  ASSERT_EQ(manager->virtualCamerasTable.count("Aim"), 1u);
  EXPECT_EQ(manager->virtualCamerasTable["Aim"].Get(), aim);
  EXPECT_EQ(manager->virtualCameras.size(), 1u);
  EXPECT_EQ(manager->activeVirtualCamera.Get(), nullptr);
}

// An ordinary switch would be refused in director mode, but a camera that activates on awake gets
// through. The end hook has already run once without a frame, because an instant switch completes
// within the call.
TEST_F(CameraManagerTest, ActivateOnAwakeSwitchesInstantlyEvenInDirectorMode) {
  manager->directorMode = true;
  CountingCamera* start = MakeCamera("Start", {3, 0, 0}, {0, 0, -5}, 40, [](CountingCamera& c) {
    c.activateOnAwake = true;
    return true;
  });
  EXPECT_EQ(manager->activeVirtualCamera.Get(), start);
  EXPECT_TRUE(start->GetGameObject().ActiveSelf());
  EXPECT_FALSE(manager->IsBlending());
  EXPECT_EQ(start->blendEnds, 1);
}

// The list takes both cameras while the name table keeps the first. The second is not hidden the
// way a registered camera is, so its object remains active.
TEST_F(CameraManagerTest, DuplicateNameIsLoggedAndLeftUnregistered) {
  CountingCamera* first = MakeCamera("Aim", {1, 0, 0});
  CountingCamera* second = MakeCamera("Aim", {2, 0, 0});
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
  EXPECT_EQ(manager->virtualCameras.size(), 2u);
  EXPECT_EQ(manager->virtualCamerasTable["Aim"].Get(), first);
  EXPECT_TRUE(second->GetGameObject().ActiveSelf());
}

TEST_F(CameraManagerTest, BlendRunsOnUnscaledTimeAndInterpolatesEveryPosePart) {
  CountingCamera* aim = MakeCamera("Aim", {10, 0, 0}, {0, 2, -6}, 30, [](CountingCamera& c) {
    c.blendEase = engine::EaseKind::Linear;
    return true;
  });
  // Slowing game time to a tenth exposes a blend on the wrong clock: with scaled time, x would be
  // about 0.5 after the first two steps instead of 5.
  engine::Time::Current().SetTimeScale(0.1);
  manager->SetActiveCamera("Aim", false, false);
  EXPECT_TRUE(manager->IsBlending());
  EXPECT_TRUE(aim->GetGameObject().ActiveSelf());

  Step(2, 0.25);  // half a second of real time, 0.05 s of game time
  // Half of a one second linear blend puts each value midway: x from 0 to 10 gives 5, spring y
  // from 0 to 2 gives 1, spring z from 0 to -6 gives -3, and the field of view from 60 to 30 gives
  // 45.
  EXPECT_NEAR(RigPosition().x, 5.0f, 1e-3);
  EXPECT_NEAR(manager->GetSpring()->LocalPosition().y, 1.0f, 1e-3);
  EXPECT_NEAR(manager->GetSpring()->LocalPosition().z, -3.0f, 1e-3);
  EXPECT_NEAR(rigCamera->FieldOfView(), 45.0f, 1e-3);
  EXPECT_GT(aim->blends, 0);
  EXPECT_EQ(aim->blendEnds, 0);

  Step(2, 0.25);
  EXPECT_FALSE(manager->IsBlending());
  EXPECT_EQ(aim->blendEnds, 1);
  EXPECT_NEAR(RigPosition().x, 10.0f, 1e-4);
  EXPECT_NEAR(rigCamera->FieldOfView(), 30.0f, 1e-4);
}

// With IsSpeedBased set, blendDuration is a rate, so 2 means 1/2 = 0.5 s. The blend is still
// running after 0.25 s and over after 0.5 s; read as seconds, it would need 2 s.
TEST_F(CameraManagerTest, SpeedBasedBlendLastsTheInverseOfItsRate) {
  MakeCamera("Aim", {10, 0, 0}, {0, 0, -5}, 40, [](CountingCamera& c) {
    c.IsSpeedBased = true;
    c.blendDuration = 2;
    return true;
  });
  manager->SetActiveCamera("Aim", false, false);
  Step(1, 0.25);
  EXPECT_TRUE(manager->IsBlending());
  Step(1, 0.25);
  EXPECT_FALSE(manager->IsBlending());
  EXPECT_NEAR(RigPosition().x, 10.0f, 1e-4);
}

// The second blend has to start where the first was stopped, at x = 5, and not at the first
// camera's own position. Halfway to (0, 20, 0) this gives x = 2.5 and y = 10.
TEST_F(CameraManagerTest, NewSwitchInterruptsTheBlendFromItsMidPose) {
  auto linear = [](CountingCamera& c) {
    c.blendEase = engine::EaseKind::Linear;
    return true;
  };
  CountingCamera* aim = MakeCamera("Aim", {10, 0, 0}, {0, 0, -5}, 40, linear);
  CountingCamera* flip = MakeCamera("Flip", {0, 20, 0}, {0, 0, -5}, 40, linear);
  manager->SetActiveCamera("Aim", false, false);
  Step(1, 0.5);
  ASSERT_NEAR(RigPosition().x, 5.0f, 1e-3);

  manager->SetActiveCamera("Flip", false, false);
  EXPECT_FALSE(aim->GetGameObject().ActiveSelf());
  EXPECT_NEAR(manager->InitialData().position.x, 5.0f, 1e-3);
  Step(1, 0.5);
  EXPECT_NEAR(RigPosition().x, 2.5f, 1e-3);
  EXPECT_NEAR(RigPosition().y, 10.0f, 1e-3);
  Step(1, 0.5);
  // The interrupted camera never gets its end hook; the one that completes gets it once.
  EXPECT_EQ(aim->blendEnds, 0);
  EXPECT_EQ(flip->blendEnds, 1);
  // A result of 0 means that no tween was left under the blend id, neither from the finished blend
  // nor from the interrupted one.
  EXPECT_EQ(engine::EngineTweens::Current().KillById(BaseCameraManager::kBlendId), 0);
}

// The end pose is read while the blend runs, not captured when it starts. After 0.5 + 0.6 = 1.1 s
// the one second blend is over, and the rig sits exactly at the camera's new position.
TEST_F(CameraManagerTest, BlendFollowsACameraThatMovesDuringIt) {
  CountingCamera* aim = MakeCamera("Aim", {10, 0, 0});
  manager->SetActiveCamera("Aim", false, false);
  Step(1, 0.5);
  aim->GetTransform().SetPosition({-4, 7, 1});
  Step(1, 0.6);
  EXPECT_FALSE(manager->IsBlending());
  EXPECT_EQ(RigPosition(), engine::Vector3(-4, 7, 1));
}

// One switch attempt made while Aim is active. The flags describe the conditions, and
// expectFlipActive tells whether Flip should take over; when it is false, the test works out from
// the other fields whether Aim stays or no camera is active.
struct SwitchCase {
  const char* name;
  bool directorMode;
  bool ignoreDirectorMode;
  const char* switchTo;  // null: switch to none
  bool destroyTarget;
  bool expectFlipActive;
};

class CameraSwitchRules : public CameraManagerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(CameraSwitchRules, DecideTheActiveCamera) {
  const SwitchCase& c = GetParam();
  CountingCamera* aim = MakeCamera("Aim", {10, 0, 0});
  CountingCamera* flip = MakeCamera("Flip", {0, 10, 0});
  // Aim is activated instantly so that no blend is running beforehand, and IsBlending afterwards
  // reflects the tested switch alone.
  manager->SetActiveCamera("Aim", true, true);
  ASSERT_EQ(manager->activeVirtualCamera.Get(), aim);
  if (c.destroyTarget) {
    engine::Object::Destroy(&flip->GetGameObject());
    // A frame has to pass so that the destruction takes effect before the switch is requested.
    Step();
  }
  manager->directorMode = c.directorMode;
  if (c.switchTo == nullptr) {
    // The cast selects the overload that takes a camera rather than the one that takes a name.
    manager->SetActiveCamera(static_cast<BaseVirtualCamera*>(nullptr), false, c.ignoreDirectorMode);
  } else {
    manager->SetActiveCamera(c.switchTo, false, c.ignoreDirectorMode);
  }
  const bool refused = c.directorMode && !c.ignoreDirectorMode;
  const bool unknown = c.switchTo != nullptr && std::string(c.switchTo) == "Nobody";
  if (c.expectFlipActive) {
    EXPECT_EQ(manager->activeVirtualCamera.Get(), flip);
    EXPECT_TRUE(manager->IsBlending());
  } else if (refused || unknown) {
    EXPECT_EQ(manager->activeVirtualCamera.Get(), aim);
    EXPECT_TRUE(aim->GetGameObject().ActiveSelf());
  } else {
    // Both a null target and a destroyed camera end here, with no active camera and no blend. This
    // differs from an unknown name, which leaves Aim active.
    EXPECT_EQ(manager->activeVirtualCamera.Get(), nullptr);
    EXPECT_FALSE(manager->IsBlending());
  }
}

// The name field becomes the suffix of the generated test name, so it must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraSwitchRules,
    ::testing::Values(SwitchCase{"ByName", false, false, "Flip", false, true},
                      SwitchCase{"DirectorModeRefuses", true, false, "Flip", false, false},
                      SwitchCase{"DirectorModeIgnored", true, true, "Flip", false, true},
                      SwitchCase{"UnknownName", false, false, "Nobody", false, false},
                      SwitchCase{"ToNone", false, false, nullptr, false, false},
                      SwitchCase{"DestroyedCamera", false, false, "Flip", true, false}),
    [](const ::testing::TestParamInfo<SwitchCase>& param) { return param.param.name; });

// Asking for the active camera again is not a no-op: a fresh blend starts from wherever the rig
// was moved, here (1, 1, 1), and the camera's object stays active throughout.
TEST_F(CameraManagerTest, SwitchingToTheActiveCameraBlendsAgainFromTheCurrentPose) {
  CountingCamera* aim = MakeCamera("Aim", {10, 0, 0});
  manager->SetActiveCamera("Aim", true, false);
  EXPECT_EQ(aim->blendEnds, 1);
  manager->GetTransform().SetPosition({1, 1, 1});
  manager->SetActiveCamera("Aim", false, false);
  EXPECT_EQ(manager->activeVirtualCamera.Get(), aim);
  EXPECT_TRUE(aim->GetGameObject().ActiveSelf());
  EXPECT_TRUE(manager->IsBlending());
  EXPECT_EQ(manager->InitialData().position, engine::Vector3(1, 1, 1));
}

// Activate obeys director mode, yet it turns on the camera's own object even when the manager
// refuses the switch. An active object therefore does not prove that its camera is the manager's
// active one.
TEST_F(CameraManagerTest, RefusedActivateStillShowsTheCameraObject) {
  CountingCamera* aim = MakeCamera("Aim", {10, 0, 0});
  manager->directorMode = true;
  aim->Activate();
  EXPECT_EQ(manager->activeVirtualCamera.Get(), nullptr);
  EXPECT_TRUE(aim->GetGameObject().ActiveSelf());
}

TEST_F(CameraManagerTest, LateTrackingLocksOnWithinTwoFrames) {
  CountingCamera* aim = MakeCamera("Aim", {0, 0, 0}, {0, 0, -5}, 40);
  manager->SetActiveCamera("Aim", true, false);
  EXPECT_FALSE(manager->IsBlending());
  Step(30);
  ASSERT_NEAR(RigPosition().x, 0.0f, 1e-4);
  ASSERT_NEAR(rigCamera->FieldOfView(), 40.0f, 1e-3);

  aim->GetTransform().SetPosition({10, 0, 0});
  aim->Camera()->SetFieldOfView(50);
  Step();
  // One frame closes about 92 percent of the 10 unit gap, for position and field of view alike.
  // The next must close more than 97 percent of what remains, since under 0.02 may be left, and it
  // must not overshoot.
  EXPECT_NEAR(RigPosition().x, 9.2f, 0.1f);
  EXPECT_NEAR(rigCamera->FieldOfView(), 49.2f, 0.1f);
  Step();
  EXPECT_GT(RigPosition().x, 9.98f);
  EXPECT_LE(RigPosition().x, 10.0f);
}

// Tracking uses game time, unlike blending, so a time scale of 0 freezes the rig even as frames
// pass. Once time runs again, it also undoes a field of view written to the rig from outside,
// taking 90 back to 40.
TEST_F(CameraManagerTest, LateTrackingFollowsScaledTimeAndPullsBackOutsideChanges) {
  CountingCamera* aim = MakeCamera("Aim", {0, 0, 0}, {0, 0, -5}, 40);
  manager->SetActiveCamera("Aim", true, false);
  Step(30);
  engine::Time::Current().SetTimeScale(0);
  aim->GetTransform().SetPosition({10, 0, 0});
  Step(3);
  EXPECT_NEAR(RigPosition().x, 0.0f, 1e-4);  // no game time, no movement
  engine::Time::Current().SetTimeScale(1);
  rigCamera->SetFieldOfView(90);
  Step(3);
  EXPECT_NEAR(RigPosition().x, 10.0f, 1e-2);
  EXPECT_NEAR(rigCamera->FieldOfView(), 40.0f, 1e-2);
}

// Values flow from the rig to the virtual camera here, replacing the pose the camera was built
// with. The copy is made during SetActiveCamera, so it shows before any frame runs.
TEST_F(CameraManagerTest, CopyFlagsTakeTheRigPoseOnActivation) {
  manager->GetTransform().SetPosition({7, 8, 9});
  manager->GetSpring()->SetLocalPosition({0, 3, -3});
  rigCamera->SetFieldOfView(75);
  CountingCamera* aim = MakeCamera("Aim", {0, 0, 0}, {0, 0, -5}, 40, [](CountingCamera& c) {
    c.copyPosition = true;
    c.copySpring = true;
    c.copyFOV = true;
    return true;
  });
  manager->SetActiveCamera("Aim", false, false);
  EXPECT_EQ(aim->Position(), engine::Vector3(7, 8, 9));
  EXPECT_EQ(aim->SpringPosition(), engine::Vector3(0, 3, -3));
  EXPECT_EQ(aim->Camera()->FieldOfView(), 75);
}

TEST_F(CameraManagerTest, SoloRaisesDepthAndRendersWhilePlaying) {
  CountingCamera* aim = MakeCamera("Aim", {0, 0, 0});
  aim->Solo();
  EXPECT_TRUE(aim->isSolo());
  EXPECT_TRUE(aim->Camera()->Enabled());
  aim->Unsolo();
  EXPECT_FALSE(aim->isSolo());
  EXPECT_FALSE(aim->Camera()->Enabled());
  // Blends start out timed in seconds, so one toggle switches to speed mode, and both labels must
  // follow.
  aim->ToggleSpeedBased();
  EXPECT_STREQ(aim->BlendDurationLabel(), "Blend Speed");
  EXPECT_STREQ(aim->SpeedBasedButtonLabel(), "Speed Based");
}

}  // namespace
}  // namespace vesk::testing
