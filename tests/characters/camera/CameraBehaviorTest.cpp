/*
 * Checks the all-in-one camera rig: following the diver, the win and lose shots, and the resets on
 * level load and main menu. A test configures a rig while it is inactive, wakes it, changes the
 * diver or the game phase and steps a frame before reading the result. The rig and its lens are
 * separate transforms, so following and circling are read from the rig, while the lose look is
 * read from the lens. Smoothing is off by default here, which lets positions be compared after a
 * single step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CameraKitFixture.h"
#include "characters/camera/CameraBehavior.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/MeshRenderer.h"
#include "variables/VeskLayerMask.h"

namespace vesk::testing {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

class CameraBehaviorTest : public CameraKitFixture {
 protected:
  // A rig at `position` with the single-rig camera, configured before it wakes.
  CameraBehavior& MakeCamera(const Vector3& position, void (*configure)(CameraBehavior&) = nullptr) {
    GameObject& rig = MakeRig("Camera", position);
    auto* camera = rig.AddComponent<CameraBehavior>();
    // Zero times make the rig arrive within one frame. They are written before the configure
    // callback, so a test can still choose its own.
    camera->smoothTime = 0;
    camera->smoothTimes = {0, 0, 0};
    if (configure != nullptr) configure(*camera);
    rig.SetActive(true);
    return *camera;
  }

  static float Fov(const CameraBehavior& camera) {
    return camera.GetGameObject().GetComponentInChildren<engine::Camera>()->FieldOfView();
  }
  static engine::Transform& Lens(const CameraBehavior& camera) {
    return camera.GetGameObject().GetComponentInChildren<engine::Camera>()->GetTransform();
  }
};

TEST_F(CameraBehaviorTest, WaitsWithoutAPlayerThenLiftsToTheDiverAndFollows) {
  CameraBehavior& camera = MakeCamera({1, 2, -10});
  Step();
  // With no player to follow, the rig must stay exactly where it was placed.
  EXPECT_EQ(camera.GetTransform().Position(), Vector3(1, 2, -10));
  BaseCharacterController& diver = MakePlayer({5, 7, 3});
  camera.followOffset = {0, 1, -4};
  Step();
  EXPECT_EQ(camera.Player(), &diver);
  const Vector3 position = camera.GetTransform().Position();
  // The diver's position plus the offset: (5, 7, 3) + (0, 1, -4) = (5, 8, -1).
  EXPECT_NEAR(position.x, 5, 1e-3);
  EXPECT_NEAR(position.y, 8, 1e-3);
  EXPECT_NEAR(position.z, -1, 1e-3);
}

TEST_F(CameraBehaviorTest, BoundsOffsetComesFromPlayerLayerRenderersOnly) {
  constexpr int kPlayerLayer = 9;
  data.playerLayerMask = Make<VeskLayerMask>("playerLayerMask");
  // Only the bit of layer 9 is set, so the part on layer 0 must not count. The mask is in place
  // before the camera wakes.
  data.playerLayerMask->value(MaskFromBits(1u << kPlayerLayer));
  CameraBehavior& camera = MakeCamera({0, 0, -10}, [](CameraBehavior& c) { c.followBoundsCenter = true; });
  BaseCharacterController& diver = MakePlayer({1, 1, 0});
  const auto addPart = [&diver](const Vector3& position, int layer) {
    GameObject* part = GameObject::Create("Part");
    part->SetLayer(layer);
    part->GetTransform().SetParent(&diver.GetTransform(), false);
    part->GetTransform().SetLocalPosition(position);
    part->AddComponent<engine::MeshRenderer>();
  };
  addPart({0, 1, 0}, kPlayerLayer);
  addPart({0, 3, 0}, kPlayerLayer);
  addPart({0, -20, 0}, 0);  // not in the player layers
  Step();
  // Parts at heights 1 and 3 give a center 2 above the diver. Counting the part at -20 as well
  // would pull the center far below it.
  EXPECT_EQ(camera.BoundsCenterOffset(), Vector3(0, 2, 0));
  // The diver stands at height 1 and the offset adds 2.
  EXPECT_NEAR(camera.GetTransform().Position().y, 3, 1e-3);
  // Turned with the diver: the offset follows its up axis.
  diver.GetTransform().SetRotation(Quaternion::Euler(0, 0, 90));
  Step();
  // A quarter turn about z maps the offset (0, 2, 0) to (-2, 0, 0), so x becomes 1 - 2 = -1 and y
  // falls back to the diver's own 1.
  EXPECT_NEAR(camera.GetTransform().Position().x, -1, 1e-3);
  EXPECT_NEAR(camera.GetTransform().Position().y, 1, 1e-3);
}

TEST_F(CameraBehaviorTest, DeadDiverIsFollowedOnlyInHeight) {
  CameraBehavior& camera = MakeCamera({0, 0, -10});
  BaseCharacterController& diver = MakePlayer();
  // This frame brings the rig to the living diver at the origin. After the death x and z must stay
  // at those zeros, while y goes down to -3 with the body.
  Step();
  diver.characterState = CharacterState::Dead;
  diver.GetTransform().SetPosition({4, -3, 6});
  Step();
  const Vector3 position = camera.GetTransform().Position();
  EXPECT_NEAR(position.x, 0, 1e-3);
  EXPECT_NEAR(position.y, -3, 1e-3);
  EXPECT_NEAR(position.z, 0, 1e-3);
}

TEST_F(CameraBehaviorTest, OnlyForwardHoldsABackwardDiverWhilePlaying) {
  CameraBehavior& camera = MakeCamera({0, 0, 0}, [](CameraBehavior& c) { c.followOnlyForward = true; });
  BaseCharacterController& diver = MakePlayer({0, 0, 5});
  // The rig has to reach z = 5 first, as that is the point it must hold when the diver turns back
  // to 2.
  Step(2);
  diver.GetTransform().SetPosition({0, 0, 2});
  Step();
  EXPECT_NEAR(camera.GetTransform().Position().z, 5, 1e-3);
  SetGameState(data, GameState::Menu);
  Step();
  // Outside play the hold no longer applies, so the same diver position is now followed backward.
  EXPECT_NEAR(camera.GetTransform().Position().z, 2, 1e-3);
}

TEST_F(CameraBehaviorTest, WinZoomAndCirclingRunPerFrame) {
  CameraBehavior& camera = MakeCamera({0, 0, -10}, [](CameraBehavior& c) {
    c.zoomWinValue = 10;
    // Position following is off, leaving the zoom and the circling as the only things that change
    // the rig.
    c.followPosition = false;
  });
  MakePlayer();
  Step();
  SetLevel(LevelState::Finished, true);
  Step();
  EXPECT_NEAR(Fov(camera), 59, 1e-3);  // 10 % of the gap to 50
  Step();
  // Each frame closes a tenth of what is left: 60 - 1 = 59, then 59 - 0.9 = 58.1. The goal is
  // approached and not reached in a fixed number of frames.
  EXPECT_NEAR(Fov(camera), 58.1, 1e-3);

  // One degree per frame whatever the frame time.
  const float before = camera.GetTransform().EulerAngles().y;
  Step(1, 1.0 / 30);
  Step(1, 1.0 / 120);
  // Frames of 1/30 s and 1/120 s turn the rig by the same amount, -2 degrees together. DeltaAngle
  // keeps the difference correct across the step from 0 to 360.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(before, camera.GetTransform().EulerAngles().y), -2, 1e-3);
}

TEST_F(CameraBehaviorTest, LoseLookTurnsTheLensTowardTheTarget) {
  CameraBehavior& camera = MakeCamera({0, 0, -10}, [](CameraBehavior& c) {
    c.followPosition = false;
    c.loseLookAt = true;
    // A factor of 1 completes the turn in one frame, so the final angle can be read at once.
    c.loseLookAtLerp = 1;
    c.loseLookAtTarget = BaseCameraBehavior::LookAtTarget::Winner;
    c.loseLookAtOffset = {10, 0, 0};
  });
  // The diver stands straight ahead of the camera. Aiming at it would leave the yaw at 0, so the
  // 45 degrees below prove that the winner setting does not fall back to the player.
  MakePlayer({0, 0, 50});
  Step();
  SetLevel(LevelState::Finished, false);
  Step();
  // No winner: the world origin plus the offset, 45 degrees to the right.
  EXPECT_NEAR(Lens(camera).EulerAngles().y, 45, 1e-2);
  // A win makes the lose look stop.
  SetLevel(LevelState::Finished, true);
  // Circling after a win would turn the rig and carry the lens with it, which would hide whether
  // the lose look has stopped.
  camera.winRotation = false;
  Lens(camera).SetRotation(Quaternion::identity);
  Step();
  EXPECT_EQ(Lens(camera).Rotation(), Quaternion::identity);
}

TEST_F(CameraBehaviorTest, RotationFollowingRunsOnlyWhilePlaying) {
  CameraBehavior& camera = MakeCamera({0, 0, -10}, [](CameraBehavior& c) {
    c.followPosition = false;
    c.followRotation = true;
    c.rotationLerp = 1;
  });
  BaseCharacterController& diver = MakePlayer();
  Step();
  ASSERT_NE(camera.RotationTarget(), nullptr);
  // The rotation target hangs below the diver and therefore turns with it; the camera reads its
  // goal from there.
  EXPECT_EQ(camera.RotationTarget()->Parent(), &diver.GetTransform());
  diver.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
  Step();
  EXPECT_NEAR(camera.GetTransform().EulerAngles().y, 90, 1e-2);
  SetGameState(data, GameState::Menu);
  diver.GetTransform().SetRotation(Quaternion::identity);
  Step();
  // The diver has turned back to 0, but the rig keeps the 90 degrees it had when play stopped.
  EXPECT_NEAR(camera.GetTransform().EulerAngles().y, 90, 1e-2);
}

TEST_F(CameraBehaviorTest, LevelLoadAndMainMenuResetTheRig) {
  CameraBehavior& camera = MakeCamera({0, 3, -10}, [](CameraBehavior& c) { c.followRotation = true; });
  BaseCharacterController& diver = MakePlayer({2, 5, 20});
  Step();
  // Kept only to compare addresses later; it is not dereferenced once the level load has replaced
  // the target.
  engine::Transform* oldTarget = camera.RotationTarget();
  ASSERT_NE(oldTarget, nullptr);

  diver.GetTransform().SetPosition({6, 1, 30});
  // The handlers do their work inside Dispatch, so the checks after it need no frame step.
  data.onLevelLoaded->Dispatch();
  EXPECT_EQ(camera.GetTransform().Position(), Vector3(6, 1, 30));  // placed at once
  EXPECT_NE(camera.RotationTarget(), oldTarget);

  data.onMainMenu->Dispatch();
  EXPECT_EQ(camera.Player(), nullptr);
  // The main menu brings back the position at which the rig woke, not the one from the level load.
  EXPECT_EQ(camera.GetTransform().Position(), Vector3(0, 3, -10));
  // The step lets the removals take effect before the children are counted.
  Step();
  EXPECT_EQ(diver.GetTransform().ChildCount(), 1u);  // the removed targets are gone
}

}  // namespace
}  // namespace vesk::testing
