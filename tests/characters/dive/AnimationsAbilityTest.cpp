/*
 * Checks that the animation abilities copy a diver's state into animator parameters once per
 * frame. Setup declares the parameters a test wants, hangs an animator on a child of the diver,
 * adds the ability under test and runs one frame. A test then sets the body's velocity and the
 * diver's flags, steps again and reads the animator back. Messages are checked through the
 * fixture's log capture, which also sees the frame run inside Setup.
 */
#include <gtest/gtest.h>

#include <string>

#include "DiveFixture.h"
#include "characters/abilities/AnimationsAbility.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"

namespace vesk::testing {
namespace {

using engine::AnimatorControllerParameterType;

class AnimationsAbilityTest : public DiveFixture {
 protected:
  // A diver whose model's animator declares `floats` and `bools`.
  template <class Ability>
  Ability& Setup(const std::vector<std::string>& floats, const std::vector<std::string>& bools) {
    // The controller is filled before the ability is added, so the declared parameters already
    // exist when the ability first looks for them.
    auto* controller = engine::Object::Create<engine::AnimatorController>("Diver");
    for (const auto& name : floats) controller->parameters.push_back({name, AnimatorControllerParameterType::Float});
    for (const auto& name : bools) controller->parameters.push_back({name, AnimatorControllerParameterType::Bool});
    engine::AnimatorControllerLayer layer;
    layer.name = "Base";
    layer.states.push_back(engine::AnimatorState{"Idle"});
    controller->layers.push_back(layer);
    // MakeDiver also sets the fixture's `body`, through which the tests drive the speed, and names
    // the object "Player", the name the expected log messages carry.
    diver = &MakeDiver();
    engine::GameObject* model = engine::GameObject::Create("Model");
    model->GetTransform().SetParent(&diver->GetTransform(), false);
    animator = model->AddComponent<engine::Animator>();
    animator->SetController(controller);
    auto* ability = diver->GetGameObject().AddComponent<Ability>();
    Step();
    return *ability;
  }
  TestDiver* diver = nullptr;
  engine::Animator* animator = nullptr;
};

TEST_F(AnimationsAbilityTest, WritesTheEightParametersFromTheDiver) {
  Setup<AnimationsAbility>({"Velocity"}, {"Grounded", "Dead", "Airborne", "Rotating", "Swimming", "Treading", "Aim"});
  // Horizontal speed is sqrt(3*3 + 4*4) = 5; counting y would give about 40.3.
  body->SetVelocity({3, 40, 4});  // y is left out of the speed
  diver->groundedState = GroundedState::Falling;
  diver->characterState = CharacterState::Dead;
  diver->isAirborne = true;
  diver->isSwimming = true;
  diver->isAiming = true;
  Step();
  EXPECT_NEAR(animator->GetFloat("Velocity"), 5, 1e-3f);
  EXPECT_FALSE(animator->GetBool("Grounded"));
  EXPECT_TRUE(animator->GetBool("Dead"));
  EXPECT_TRUE(animator->GetBool("Airborne"));
  EXPECT_FALSE(animator->GetBool("Rotating"));
  EXPECT_TRUE(animator->GetBool("Swimming"));
  EXPECT_FALSE(animator->GetBool("Treading"));
  EXPECT_TRUE(animator->GetBool("Aim"));

  // Purely vertical motion has a horizontal speed of 0, so the value written is the lower limit,
  // 0.49.
  body->SetVelocity({0, -3, 0});
  diver->groundedState = GroundedState::Grounded;
  diver->isRotating = true;
  diver->isTreading = true;
  Step();
  EXPECT_FLOAT_EQ(animator->GetFloat("Velocity"), 0.49f);  // the floor
  EXPECT_TRUE(animator->GetBool("Grounded"));
  EXPECT_TRUE(animator->GetBool("Rotating"));
  EXPECT_TRUE(animator->GetBool("Treading"));
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Animator has no parameter 'Velocity'"));
}

TEST_F(AnimationsAbilityTest, MissingParametersAreReportedOnceAndSkipped) {
  Setup<BaseAnimationsAbility>({}, {"Dead"});
  diver->characterState = CharacterState::Dead;
  // With the frame in Setup the ability has run four times by now, so a count of 1 proves the
  // message is not repeated per frame.
  Step(3);
  EXPECT_TRUE(animator->GetBool("Dead"));
  EXPECT_EQ(log.Count(engine::LogLevel::Info,
                      "Player (GameObject) animator doesn't have 'Velocity' float parameter"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Info,
                      "Player (GameObject) animator doesn't have 'Grounded' bool parameter"), 1);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Player (GameObject) animator doesn't have 'Dead' bool parameter"));
  // A write to an undeclared parameter would make the animator itself warn, so no warning at all
  // means the missing ones are skipped, not just reported.
  for (const auto& entry : log.Entries()) EXPECT_NE(entry.level, engine::LogLevel::Warning) << entry.message;
}

}  // namespace
}  // namespace vesk::testing
