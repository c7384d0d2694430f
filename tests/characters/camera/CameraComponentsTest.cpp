/*
 * Exercises the separate camera components and the rules they share: when one may act, how it
 * finds its target and when it resets. A bare probe covers the shared rules; follow, clamp,
 * look-at, rotate, zoom, pool and player-setter components are then tested by the pose or field of
 * view they produce. A rig stays inactive while its components are configured, because activation
 * already triggers a reset that uses those settings. Tests that count resets take the count after
 * activation as their baseline, and those with smoothing step enough frames for the value to
 * settle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CameraKitFixture.h"
#include "characters/camera/BaseCameraClampPosition.h"
#include "characters/camera/BaseCameraFollowPosition.h"
#include "characters/camera/BaseCameraFollowRotation.h"
#include "characters/camera/BaseCameraLookAt.h"
#include "characters/camera/BaseCameraRotateAround.h"
#include "characters/camera/BaseCameraZoom.h"
#include "characters/camera/CameraPlayerSetter.h"
#include "characters/camera/LookAtPoolComponent.h"
#include "engine/math/Mathf.h"
#include "game/GoalTarget.h"

namespace vesk::testing {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Counts resets and exposes the execution test.
class ProbeComponent : public BaseCameraComponent {
 public:
  // The probe adds no behavior of its own, so whatever moves this count or its target comes from
  // the base class or from the player setter.
  int resets = 0;
  void ResetComponent() override { ++resets; }
};

class CameraComponentsTest : public CameraKitFixture {
 protected:
  // A custom-target component on a fresh rig, activated.
  template <class T>
  T& MakeComponent(engine::Transform* target, const Vector3& position = {},
                   void (*configure)(T&) = nullptr) {
    GameObject& rig = MakeRig("Rig", position);
    auto* component = rig.AddComponent<T>();
    // A custom target is used as given and is not looked up in the game data. The callback runs
    // after this line and may therefore change the type again, as the rotate-around test does.
    component->targetType = BaseCameraComponent::TargetType::Custom;
    component->target = target;
    if (configure != nullptr) configure(*component);
    rig.SetActive(true);
    return *component;
  }

  engine::Transform& MakeTarget(const Vector3& position = {}) {
    GameObject* object = GameObject::Create("Target");
    object->GetTransform().SetPosition(position);
    return object->GetTransform();
  }
};

TEST_F(CameraComponentsTest, ExecutionTypeFollowsTheGamePhase) {
  struct Case {
    BaseCameraComponent::ExecutionType type;
    GameState game;
    LevelState level;
    bool won;
    bool acts;
  };
  using Type = BaseCameraComponent::ExecutionType;
  // Rows with the level state Ending also serve as the "not finished yet" case. Win and Lose both
  // require a finished level and differ only in the won flag, so a lost flag during play must not
  // start the lose shot.
  const std::vector<Case> cases = {
      {Type::Always, GameState::Menu, LevelState::Ending, false, true},
      {Type::Playing, GameState::Playing, LevelState::Ending, false, true},
      {Type::Playing, GameState::Menu, LevelState::Ending, false, false},
      {Type::Menu, GameState::Menu, LevelState::Ending, false, true},
      {Type::Ending, GameState::Playing, LevelState::Ending, false, true},
      {Type::Ending, GameState::Playing, LevelState::Finished, false, false},
      {Type::Win, GameState::Playing, LevelState::Finished, true, true},
      {Type::Win, GameState::Playing, LevelState::Finished, false, false},
      {Type::Lose, GameState::Playing, LevelState::Finished, false, true},
      {Type::Lose, GameState::Playing, LevelState::Ending, false, false},
  };
  engine::Transform& target = MakeTarget();
  auto& component = MakeComponent<ProbeComponent>(&target);
  for (const Case& c : cases) {
    component.executionType = c.type;
    SetGameState(data, c.game);
    SetLevel(c.level, c.won);
    EXPECT_EQ(component.CanExecute(), c.acts) << static_cast<int>(c.type) << " " << static_cast<int>(c.level);
  }
  SetGameState(data, GameState::Playing);
  component.executionType = Type::Always;
  // Even the type that acts in every phase is held back by a missing target, unless the target
  // type says that none is needed. The component's own switch then overrules both.
  component.target = nullptr;
  EXPECT_FALSE(component.CanExecute());  // a target is needed
  component.targetType = BaseCameraComponent::TargetType::None;
  EXPECT_TRUE(component.CanExecute());
  component.componentEnabled = false;
  EXPECT_FALSE(component.CanExecute());
}

TEST_F(CameraComponentsTest, TargetIsAcquiredOnlyWhileThereIsNone) {
  BaseCharacterController& first = MakePlayer({1, 0, 0});
  GameObject& rig = MakeRig("Rig");
  auto* component = rig.AddComponent<ProbeComponent>();
  rig.SetActive(true);
  // Enabling resets once by itself, so the count is taken here to single out the reset caused by
  // finding a target.
  const int resetsAfterEnable = component->resets;
  Step();
  EXPECT_EQ(component->target.Get(), &first.GetTransform());
  EXPECT_EQ(component->resets, resetsAfterEnable + 1);  // a new target resets

  BaseCharacterController& second = MakeDiver("Second");
  // Swapping the player in the game data is not enough to move the target: the old one still
  // exists, so no new lookup takes place.
  data.player = &second;
  Step();
  EXPECT_EQ(component->target.Get(), &first.GetTransform());  // kept while it exists

  engine::Object::Destroy(&first.GetGameObject());
  // Two frames leave time for the first diver to disappear and for the component to notice the
  // empty target and look again.
  Step(2);
  EXPECT_EQ(component->target.Get(), &second.GetTransform());

  // Winner targets come from the game data's winner.
  auto* winnerFollower = rig.AddComponent<ProbeComponent>();
  // The type is changed before the first step, so the component has not yet taken the player as
  // its target. With no winner known it stays empty instead of falling back to the player.
  winnerFollower->targetType = BaseCameraComponent::TargetType::Winner;
  Step();
  EXPECT_FALSE(winnerFollower->target);
  data.winner = &second;
  Step();
  EXPECT_EQ(winnerFollower->target.Get(), &second.GetTransform());
}

TEST_F(CameraComponentsTest, ResetsOnEnableAndMainMenuUnlessSwitchedOff) {
  engine::Transform& target = MakeTarget();
  auto& component = MakeComponent<ProbeComponent>(&target);
  const int afterWake = component.resets;
  component.SetEnabled(false);
  component.SetEnabled(true);
  data.onMainMenu->Dispatch();
  // One reset comes from switching on again and one from the main menu; switching off adds none.
  EXPECT_EQ(component.resets, afterWake + 2);
  component.resetOnEnable = false;
  component.resetOnMainMenu = false;
  component.SetEnabled(false);
  component.SetEnabled(true);
  data.onMainMenu->Dispatch();
  EXPECT_EQ(component.resets, afterWake + 2);
}

TEST_F(CameraComponentsTest, OnlyForwardHoldsUntilTheTargetPassesTheLastFollowedPoint) {
  engine::Transform& target = MakeTarget();
  auto& follow = MakeComponent<BaseCameraFollowPosition>(&target, {}, [](BaseCameraFollowPosition& f) {
    f.onlyForward = true;
    f.smoothTime = 0;
  });
  const auto cameraZ = [&follow] { return follow.GetTransform().Position().z; };
  target.SetPosition({0, 0, 2});
  Step();
  EXPECT_NEAR(cameraZ(), 2, 1e-3);
  // Backward, then forward again but still behind the last followed point.
  for (float z : {0.0f, 1.0f, 1.9f}) {
    target.SetPosition({0, 0, z});
    Step();
    EXPECT_NEAR(cameraZ(), 2, 1e-3) << z;
  }
  target.SetPosition({0, 0, 3});
  Step();
  EXPECT_NEAR(cameraZ(), 3, 1e-3);
  Step();  // standing still is not moving forward
  EXPECT_NEAR(cameraZ(), 3, 1e-3);
}

TEST_F(CameraComponentsTest, SeparateAxisTimesAreTurnedByTheTargetRotation) {
  engine::Transform& target = MakeTarget();
  // Turning (0.2, 0.2, 0.2) by 45 degrees about y gives x = 0.2 * (0.707 + 0.707), about 0.28, and
  // z = 0.2 * (0.707 - 0.707) = 0, while y stays 0.2.
  target.SetRotation(Quaternion::Euler(0, 45, 0));
  auto& follow = MakeComponent<BaseCameraFollowPosition>(&target, {}, [](BaseCameraFollowPosition& f) {
    f.separateAxis = true;
    f.smoothTimes = {0.2f, 0.2f, 0.2f};
  });
  target.SetPosition({10, 10, 10});
  // Just one frame is stepped, since the axes can be told apart only while they are still on their
  // way.
  Step();
  const Vector3 position = follow.GetTransform().Position();
  // Turned times (0.28, 0.2, 0): z follows at once, x lags more than y.
  EXPECT_NEAR(position.z, 10, 1e-3);
  EXPECT_LT(position.x, position.y);
  // The unturned axis must still be short of halfway to 10, which shows that smoothing is at work
  // and y did not jump.
  EXPECT_LT(position.y, 5);
}

TEST_F(CameraComponentsTest, OffsetAndAxesShapeTheFollowedPointAndResetSnapsUnclamped) {
  engine::Transform& target = MakeTarget({10, 4, 0});
  target.SetRotation(Quaternion::Euler(0, 90, 0));
  GameObject& rig = MakeRig("Rig", {0, 1, 0});
  auto* clamp = rig.AddComponent<BaseCameraClampPosition>();
  // The clamp limits a position and follows nothing, so it runs without a target.
  clamp->targetType = BaseCameraComponent::TargetType::None;
  clamp->xClamp = true;
  // Only the upper limit is given; the lower one is its mirror image, -5.
  clamp->xMax = 5;
  auto* follow = rig.AddComponent<BaseCameraFollowPosition>();
  follow->targetType = BaseCameraComponent::TargetType::Custom;
  follow->target = &target;
  // Height is left out, so the rig keeps its own y of 1 although the target is at 4.
  follow->followAxis = {true, false, true};
  follow->offset = {0, 0, -2};
  follow->offsetRelative = true;  // behind the target: -2 along its forward (+x)
  follow->smoothTime = 0;
  rig.SetActive(true);
  // The reset on enable snaps to the followed point without the clamp.
  EXPECT_NEAR(rig.GetTransform().Position().x, 8, 1e-4);
  EXPECT_NEAR(rig.GetTransform().Position().y, 1, 1e-4);
  Step();
  EXPECT_NEAR(rig.GetTransform().Position().x, 5, 1e-3);  // clamped from the next frame on
  target.SetPosition({-10, 4, 0});
  Step();
  // The followed point is now -10 - 2 = -12 and is stopped at the lower limit.
  EXPECT_NEAR(rig.GetTransform().Position().x, -5, 1e-3);  // mirrored limit

  // Without a target a reset returns to the starting position.
  follow->target = nullptr;
  follow->ResetComponent();
  EXPECT_EQ(rig.GetTransform().Position(), Vector3(0, 1, 0));
}

TEST_F(CameraComponentsTest, ClampWorksAlongTheComponentAxesAndMaxWins) {
  GameObject& rig = MakeRig("Rig");
  auto* clamp = rig.AddComponent<BaseCameraClampPosition>();
  clamp->targetType = BaseCameraComponent::TargetType::None;
  rig.SetActive(true);
  rig.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));  // local x is world -z
  clamp->xClamp = true;
  clamp->xMax = 1;
  // Along the rotated x axis the point's world z of -4 reads as 4 and is cut to 1, which is world
  // z = -1. World x and y lie on the other two axes and pass through unchanged.
  const Vector3 clamped = clamp->GetClampedPosition({7, 3, -4});
  EXPECT_NEAR(clamped.x, 7, 1e-4);
  EXPECT_NEAR(clamped.y, 3, 1e-4);
  EXPECT_NEAR(clamped.z, -1, 1e-4);

  clamp->xMirror = false;
  // The point at 0 is outside the crossed limits 2 and 1. A result of 1 along local x, or world z
  // = -1, shows that max decides; min would have given -2.
  clamp->xMin = 2;  // above max: max wins
  EXPECT_NEAR(clamp->GetClampedPosition({0, 0, 0}).z, -1, 1e-4);
  clamp->componentEnabled = false;
  // Local x would be -9 here, well out of range, but a component that is switched off returns its
  // input untouched.
  EXPECT_EQ(clamp->GetClampedPosition({0, 0, 9}), Vector3(0, 0, 9));
}

TEST_F(CameraComponentsTest, FollowRotationTurnsWithTheTargetThroughItsChild) {
  engine::Transform& target = MakeTarget();
  auto& follow = MakeComponent<BaseCameraFollowRotation>(&target, {}, [](BaseCameraFollowRotation& f) {
    f.followAxis = {false, true, false};
    f.smoothTime = 0;
  });
  // The rig is pitched by hand after it woke. Ending at pitch 0 and not 20 shows that the
  // unfollowed axes come from the rotation stored at the start, not from the current one.
  follow.GetTransform().SetRotation(Quaternion::Euler(20, 0, 0));
  Step();
  engine::Transform* child = follow.RotationTarget();
  ASSERT_NE(child, nullptr);
  // As a child of the followed object the helper inherits each turn of it, so the camera only has
  // to match the helper.
  EXPECT_EQ(child->Parent(), &target);
  EXPECT_EQ(child->GetGameObject().Name(), "Camera Rotation Target");

  target.SetRotation(Quaternion::Euler(30, 90, 0));
  // Several frames and a tolerance of half a degree allow for a turn that does not land exactly in
  // one step.
  Step(3);
  const Vector3 euler = follow.GetTransform().EulerAngles();
  EXPECT_NEAR(euler.y, 90, 0.5);
  EXPECT_NEAR(euler.x, 0, 0.5);  // pitch not followed: the starting (identity) pitch stays
  Step();
  EXPECT_EQ(follow.RotationTarget(), child);  // made once
}

TEST_F(CameraComponentsTest, LookAtTurnsTheCameraNotTheObject) {
  engine::Transform& target = MakeTarget({10, 0, 0});
  target.SetRotation(Quaternion::Euler(0, 90, 0));
  auto& look = MakeComponent<BaseCameraLookAt>(&target, {0, 0, -10}, [](BaseCameraLookAt& l) {
    l.smoothTime = 0;
    // The target faces world +x after its quarter turn, so the aim point is (10, 0, 0) + (10, 0,
    // 0) = (20, 0, 0). An offset left unturned would aim at (10, 0, 10) instead.
    l.offset = {0, 0, 10};  // turned with the target: 10 along world +x
    l.offsetRelative = true;
  });
  Step(3);
  engine::Transform& lens = look.GetCamera()->GetTransform();
  // From (0, 0, -10) toward (20, 0, 0): atan(20 / 10) to the right.
  EXPECT_NEAR(lens.EulerAngles().y, 63.435, 0.05);
  // The component's own object must stay unturned, so other components can rotate the rig without
  // fighting the look-at.
  EXPECT_EQ(look.GetTransform().Rotation(), Quaternion::identity);
  look.ResetComponent();
  // The reset takes effect inside the call and puts the lens back to no local rotation.
  EXPECT_EQ(lens.LocalRotation(), Quaternion::identity);
}

TEST_F(CameraComponentsTest, RotateAroundRampsUpFromStandstillAfterEveryReset) {
  auto& around = MakeComponent<BaseCameraRotateAround>(nullptr, {}, [](BaseCameraRotateAround& r) {
    r.speed = 2;
    // Validation switches the type from the custom one set by the helper to None. Without that,
    // the null target would keep the component from acting.
    r.OnValidate();
  });
  EXPECT_EQ(around.targetType, BaseCameraComponent::TargetType::None);
  const auto yaw = [&around] { return around.GetTransform().EulerAngles().y; };
  Step();
  // After one frame the speed is still below a tenth of its goal, so the ramp starts at zero
  // instead of jumping to 2.
  EXPECT_LT(around.CurrentSpeed(), 0.2f);
  Step(40);  // past the 0.5 s ramp
  EXPECT_FLOAT_EQ(around.CurrentSpeed(), 2);
  const float before = yaw();
  // Six frames of 0.1 s make 0.6 s, and 0.6 s at 60 degrees per second is 36 degrees. The ramp is
  // over by now, so the turn is linear in time.
  Step(6, 0.1);
  // 30 x 2 degrees per second, toward -y.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(before, yaw()), -36, 0.1);

  around.SetEnabled(false);
  around.SetEnabled(true);
  EXPECT_NEAR(yaw(), 0, 1e-3);  // back to the starting rotation
  // The speed is cleared along with the rotation; otherwise the next start would skip the ramp.
  EXPECT_FLOAT_EQ(around.CurrentSpeed(), 0);
}

TEST_F(CameraComponentsTest, ZoomSettlesAtTheGoalWithinTheLimits) {
  engine::Transform& target = MakeTarget();
  auto& zoom = MakeComponent<BaseCameraZoom>(&target, {}, [](BaseCameraZoom& z) { z.zoomValue = 10; });
  // The zoom is smoothed, so many frames are stepped before reading it. The goal is the starting
  // 60 degrees minus the zoom value: 60 - 10 = 50.
  Step(120);
  EXPECT_NEAR(zoom.GetCamera()->FieldOfView(), 50, 0.01);
  // The goal would be 60 - 50 = 10 degrees, but the lens stops at the lower limit of 20.
  zoom.zoomValue = 50;
  Step(120);
  EXPECT_FLOAT_EQ(zoom.GetCamera()->FieldOfView(), 20);
  // A negative value widens the view: 60 + 80 = 140, cut to the upper limit of 100.
  zoom.zoomValue = -80;
  Step(120);
  EXPECT_FLOAT_EQ(zoom.GetCamera()->FieldOfView(), 100);
  // The reset returns to the starting field of view at once, with no frame stepped in between.
  zoom.ResetComponent();
  EXPECT_FLOAT_EQ(zoom.GetCamera()->FieldOfView(), 60);

  // Distance to the target takes degrees off too.
  zoom.zoomValue = 0;
  // One degree per unit of distance: the target is 5 away, so the goal is 60 - 5 = 55.
  zoom.zoomDistanceValue = 1;
  target.SetPosition({0, 0, 5});
  Step(120);
  EXPECT_NEAR(zoom.GetCamera()->FieldOfView(), 55, 0.01);
}

TEST_F(CameraComponentsTest, LookAtPoolWaitsForTheGoalTargetThenAimsAtTheOrigin) {
  auto& pool = MakeComponent<LookAtPoolComponent>(nullptr, {0, 10, -10});
  Step();
  EXPECT_EQ(pool.GetTransform().Rotation(), Quaternion::identity);

  GameObject* goalObject = GameObject::Create("Goal");
  // The goal object is never activated: its presence in the game instance is enough to start the
  // aiming, and its position is not what the camera looks at.
  goalObject->SetActive(false);
  GoalTarget* goal = goalObject->AddComponent<GoalTarget>();
  data.gameInstance->goalTarget = goal;
  Step();
  // Looking down 45 degrees at the origin, plus 10 degrees of pitch.
  EXPECT_NEAR(pool.GetTransform().EulerAngles().x, 55, 1e-2);
  EXPECT_NEAR(pool.GetTransform().EulerAngles().y, 0, 1e-2);
}

TEST_F(CameraComponentsTest, PlayerSetterHandsEveryRespawnToPlayerComponents) {
  GameObject& rig = MakeRig("Rig");
  auto* setter = rig.AddComponent<CameraPlayerSetter>();
  auto* enabledProbe = rig.AddComponent<ProbeComponent>();
  auto* disabledProbe = rig.AddComponent<ProbeComponent>();
  // Switched off before the rig wakes, this probe cannot look for a target on its own, so whatever
  // it receives must come from the setter.
  disabledProbe->SetEnabled(false);
  auto* custom = rig.AddComponent<ProbeComponent>();
  custom->targetType = BaseCameraComponent::TargetType::Custom;
  rig.SetActive(true);
  Step();
  // The respawn must not be dispatched before the setter has started, so the test stops here if it
  // has not.
  ASSERT_TRUE(setter->IsStarted());

  BaseCharacterController& first = MakePlayer();
  // No frame is stepped between the dispatch and the checks, which rules out the components' own
  // lookup. The custom probe must stay empty because only components that follow the player are
  // served.
  data.onPlayerRespawn->Dispatch();
  EXPECT_EQ(enabledProbe->target.Get(), &first.GetTransform());
  EXPECT_EQ(disabledProbe->target.Get(), &first.GetTransform());
  EXPECT_FALSE(custom->target);

  // A later respawn replaces an existing target and resets.
  BaseCharacterController& second = MakePlayer();
  const int resets = disabledProbe->resets;
  data.onPlayerRespawn->Dispatch();
  EXPECT_EQ(disabledProbe->target.Get(), &second.GetTransform());
  // The reset reaches a disabled component too, so it holds no state from the previous diver when
  // it is switched on later.
  EXPECT_EQ(disabledProbe->resets, resets + 1);
}

}  // namespace
}  // namespace vesk::testing
