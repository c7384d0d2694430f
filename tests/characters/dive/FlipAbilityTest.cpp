/*
 * Drives the flip ability on a real diver, one fixed physics step at a time, and checks spin
 * speed, capsule shape, rotation, water entry and camera choice. The fixture moves the diver into
 * the Flipping phase, so a touch starts the spin at once. Tests then set touch input or diver
 * fields, step the engine or send a message, and read the ability, the diver, the body and the
 * capsule.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DiveFixture.h"
#include "characters/abilities/FlipAbility.h"
#include "characters/camera/BaseCameraManager.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace vesk::testing {
namespace {

using engine::Vector3;

// Records the cameras it is asked for.
class RecordingCameras : public BaseCameraManager {
 public:
  std::vector<std::string> switches;
  using BaseCameraManager::SetActiveCamera;
  // Keeps only the name and drops both flags. The using-declaration is needed because an override
  // hides the base's other overloads of the same name.
  void SetActiveCamera(const std::string& name, bool, bool) override { switches.push_back(name); }

 protected:
  void Wake() override {}
  void LateUpdate() override {}
};

class FlipAbilityTest : public DiveFixture {
 protected:
  // The phase field is set before the first step, and the phases begin only after it, so every
  // test starts in Flipping.
  FlipAbilityTest() : diver(MakeDiver()) {
    flip = diver.GetGameObject().AddComponent<FlipAbility>();
    flip->state = GameplayState::Flipping;
    Step();
    Begin(diver);
    diver.Next();  // Flipping
  }
  // One fixed step per frame.
  void Fixed(int steps) { Step(steps, engine::Time::Current().FixedDeltaTime()); }

  TestDiver& diver;
  FlipAbility* flip = nullptr;
};

TEST_F(FlipAbilityTest, HoldingBuildsTheSpinAndReleasingStopsIt) {
  inputs->touchDown(true);
  Fixed(12);  // 0.24 s: half way up
  // Full speed of 360 takes 0.5 s, so 0.24 s gives 360 * 0.48 = 172.8. The capsule shrinks by the
  // same fraction, from 2 to 1.52.
  EXPECT_NEAR(flip->angularVelocity, 360 * 0.24f / 0.5f, 1e-2f);
  EXPECT_TRUE(diver.isRotating);
  EXPECT_NEAR(capsule->Height(), engine::Mathf::Lerp(2, 1, 0.48f), 1e-3f);
  Fixed(14);  // past 0.5 s
  EXPECT_FLOAT_EQ(flip->angularVelocity, 360);
  EXPECT_FLOAT_EQ(capsule->Height(), 1);
  Fixed(20);
  EXPECT_FLOAT_EQ(flip->angularVelocity, 360);  // capped

  inputs->touchDown(false);
  Fixed(74);  // 1.48 s after release: still turning
  EXPECT_GT(flip->angularVelocity, 0);
  EXPECT_FALSE(diver.isRotating);
  // Steps 75 and 76 cross 1.5 s, the time the spin needs to run down from full speed.
  Fixed(2);
  EXPECT_EQ(flip->angularVelocity, 0);
  EXPECT_FLOAT_EQ(capsule->Height(), 2);
  const auto rest = diver.GetTransform().Rotation();
  Fixed(10);
  EXPECT_EQ(diver.GetTransform().Rotation(), rest);
}

TEST_F(FlipAbilityTest, SpinsOnlyInItsPhaseAndTurnsAboutTheLeftAxis) {
  flip->Rotate(60);
  const Vector3 forward = diver.GetTransform().Forward();
  EXPECT_NEAR(forward.y, std::sin(60 * engine::Mathf::Deg2Rad), 1e-4f);  // nose up: a back flip
  // The diver's angle after 60 degrees is cos 60 = 0.5; an upright body has 1.
  EXPECT_NEAR(diver.angle, 0.5f, 1e-4f);

  diver.Next();  // past the last phase: still Flipping
  diver.gameplayState = GameplayState::Aim;
  inputs->touchDown(true);
  Fixed(10);
  EXPECT_EQ(flip->angularVelocity, 0);
  EXPECT_FALSE(diver.isRotating);
}

TEST_F(FlipAbilityTest, ZeroFlippingSpeedIsNoSpinAndKeepsTheShapeFinite) {
  // A fraction of a top speed of 0 would be 0 / 0, which is NaN, hence the finite checks on the
  // capsule.
  diver.flippingSpeed = 0;
  const auto rest = diver.GetTransform().Rotation();
  for (const bool held : {true, false}) {
    SCOPED_TRACE(held);
    inputs->touchDown(held);
    Fixed(10);
    EXPECT_EQ(flip->angularVelocity, 0);
    EXPECT_TRUE(std::isfinite(capsule->Height()));
    EXPECT_TRUE(std::isfinite(capsule->Radius()));
    EXPECT_FLOAT_EQ(capsule->Height(), 2) << "a still body";
  }
  EXPECT_EQ(diver.GetTransform().Rotation(), rest);
}

TEST_F(FlipAbilityTest, WaterEntryKeepsMoreSpeedTheStraighterTheBody) {
  struct Case {
    float angle;
    float kept;
  };
  // The kept share is the angle itself with a floor of 0.3: at 0.1 the speed goes from -10 to -3,
  // not -1.
  for (const Case& c : {Case{1, 1}, Case{0.5f, 0.5f}, Case{0, 0.3f}, Case{0.1f, 0.3f}}) {
    body->SetVelocity({0, -10, 0});
    diver.angle = c.angle;
    diver.GetGameObject().SendMessage("OnWaterEnter");
    EXPECT_NEAR(body->Velocity().y, -10 * c.kept, 1e-4f) << c.angle;
  }
}

TEST_F(FlipAbilityTest, OnlyThePlayersFlipSwitchesToTheFlipCamera) {
  auto* cameras = engine::GameObject::Create("Cameras")->AddComponent<RecordingCameras>();
  flip->Execute();
  diver.isPlayer = false;
  flip->Execute();
  EXPECT_EQ(cameras->switches, std::vector<std::string>{"Flip"});
}

}  // namespace
}  // namespace vesk::testing
