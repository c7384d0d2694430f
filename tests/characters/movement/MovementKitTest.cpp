/*
 * Runs the jump, gravity, grounding, progression and rotation abilities on characters stepped
 * through the fixture, and checks the velocity, state, progress value or angle that results.
 * Feedbacks are observed through gRaised: the fixture constructor clears it and fills the shared
 * game data with recorders, which append to it when an ability raises them. The tests step once
 * after adding abilities, before the behaviour under test is driven. Where an ability under test
 * depends on one that is not attached, the controller's state is written by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "MovementFixture.h"
#include "characters/movement/BaseGravityAbility.h"
#include "characters/movement/BaseGroundedAbility.h"
#include "characters/movement/BaseJumpAbility.h"
#include "characters/movement/BaseProgressionAbility.h"
#include "characters/movement/BaseRotationAbility.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "feedback/FeedbackData.h"
#include "feedback/FeedbackObject.h"
#include "feedback/FeedbacksList.h"
#include "game/BaseEndingTrigger.h"
#include "variables/VeskFloat.h"

namespace vesk::testing {
namespace {

using engine::Quaternion;
using engine::Vector3;

// The names of the feedbacks raised so far, in order.
std::vector<std::string> gRaised;

// Logs in PreExecute and does nothing in Execute, so a raised feedback leaves one entry. Clone
// copies the name, so a copy logs the same string as its source.
class RecordingFeedback : public FeedbackData {
 public:
  explicit RecordingFeedback(std::string name) : _name(std::move(name)) {}
  void PreExecute(BaseGameData*, FeedbackType) override { gRaised.push_back(_name); }
  void Execute(BaseGameData*, FeedbackType) override {}
  std::shared_ptr<FeedbackData> Clone() const override { return std::make_shared<RecordingFeedback>(*this); }

 private:
  std::string _name;
};

class MovementKitTest : public MovementFixture {
 protected:
  // gRaised is global and outlives each fixture; without the clear, names from an earlier test
  // would break the exact list comparisons.
  MovementKitTest() {
    gRaised.clear();
    data->feedbacks = engine::Object::Create<FeedbacksList>("Feedbacks");
    // The asset and its recorder share one name, so an entry in gRaised tells which asset was
    // looked up.
    for (const char* name : {"Land", "Jump"}) {
      auto* asset = engine::Object::Create<FeedbackObject>(std::string(name));
      asset->feedbacks.push_back(std::make_shared<RecordingFeedback>(name));
      data->feedbacks->objects.emplace_back(asset);
    }
  }

  // A static walkable box whose top is at y = 0.
  void MakeGround() {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(kGroundLayer);
    // Half the height of 1 above a centre at -0.5 puts the top face at 0.
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({50, 1, 50});
  }
};

TEST_F(MovementKitTest, JumpUsesTheSharedFormulaAndOnlyOnceInTheAir) {
  engine::Physics::SetGravity({0, -9.81f, 0});
  Character runner = MakeCharacter();
  auto* jump = runner.object->AddComponent<BaseJumpAbility>();
  jump->jumpOnTouchDown = true;
  int jumps = 0;
  jump->OnJump = [&jumps] { ++jumps; };
  Step();
  // The downward 3 has to be dropped: added to the launch it would give about 3.62 instead of
  // 6.62. The sideways 1 has to survive, so the jump may replace the vertical part alone.
  runner.body->SetVelocity({1, -3, 0});
  runner.inputs->touchDown(true);
  // sqrt(2 * 2 * 9.81) - 0.03 * 9.81 + 0.65, the downward speed reset first.
  EXPECT_NEAR(runner.body->Velocity().y, std::sqrt(39.24f) - 0.2943f + 0.65f, 1e-4);
  EXPECT_NEAR(runner.body->Velocity().x, 1, 1e-5);
  EXPECT_EQ(runner.controller->characterState, CharacterState::Jumping);
  EXPECT_EQ(runner.controller->groundedState, GroundedState::Jumping);
  EXPECT_EQ(gRaised, std::vector<std::string>{"Jump"});

  // No step runs between here and the comparison, so gravity cannot change the speed and it must
  // match exactly. A new touch and a direct call are both refused because the controller is
  // already in its jumping state.
  const float airborne = runner.body->Velocity().y;
  runner.inputs->touchDown(false);
  runner.inputs->touchDown(true);
  jump->Jump();
  EXPECT_FLOAT_EQ(runner.body->Velocity().y, airborne);
  EXPECT_EQ(jumps, 1);
}

TEST_F(MovementKitTest, JumpAddsTheEnabledGravityAbility) {
  Character runner = MakeCharacter("Bot", {}, false);
  auto* gravity = runner.object->AddComponent<BaseGravityAbility>();
  gravity->gravity = 10;
  auto* jump = runner.object->AddComponent<BaseJumpAbility>();
  jump->jumpHeight = 5;
  Step();
  jump->Jump();
  EXPECT_NEAR(runner.body->Velocity().y, 10 - 0.3f + 0.65f, 1e-4);  // sqrt(2 * 5 * 10) - 0.03 * 10 + 0.65
  EXPECT_TRUE(gRaised.empty());  // the feedback is the player's only

  // The first jump left the state at Jumping, which would refuse the second call, so it is put
  // back by hand.
  runner.controller->characterState = CharacterState::Idle;
  // A disabled ability counts as gravity 0: sqrt(2 * 5 * 0) - 0.03 * 0 + 0.65 leaves the constant
  // 0.65.
  gravity->SetEnabled(false);
  runner.body->SetVelocity({});
  jump->Jump();
  EXPECT_NEAR(runner.body->Velocity().y, 0.65f, 1e-4);
}

TEST_F(MovementKitTest, ExtraGravityStopsWhileGroundedOnlyWhenAsked) {
  Character runner = MakeCharacter();
  runner.body->SetUseGravity(true);
  auto* gravity = runner.object->AddComponent<BaseGravityAbility>();
  gravity->stopWhenGrounded = true;
  Step();
  // Clears whatever the first step left, so the next check measures a single grounded step.
  runner.body->SetVelocity({});
  Step();
  EXPECT_NEAR(runner.body->Velocity().y, 0, 1e-5);
  // No grounding ability is attached, so nothing else moves the state out of grounded.
  runner.controller->groundedState = GroundedState::Falling;
  Step();
  EXPECT_NEAR(runner.body->Velocity().y, -0.4f, 1e-4);  // 20 u/s² for 0.02 s
  // The extra pull depends on the body's own gravity flag: with it off, the speed stays at -0.4
  // instead of reaching -0.8.
  runner.body->SetUseGravity(false);
  Step();
  EXPECT_NEAR(runner.body->Velocity().y, -0.4f, 1e-4);
}

TEST_F(MovementKitTest, GroundingFollowsTheRayAndTheVerticalVelocity) {
  MakeGround();
  Character runner = MakeCharacter("Runner", {0, 1.0f, 0});  // the capsule rests on the ground
  auto* grounded = runner.object->AddComponent<BaseGroundedAbility>();
  // Starts away from Idle, so the Idle checked after the landing has to come from the ability.
  runner.controller->characterState = CharacterState::Jumping;
  Step();
  EXPECT_TRUE(grounded->IsGrounded());

  // Five units up the ray finds no ground, and the sign of the vertical speed then decides: 2
  // gives Jumping, -1 gives Falling.
  runner.object->GetTransform().SetPosition({0, 5, 0});
  runner.body->SetVelocity({0, 2, 0});
  Step();
  EXPECT_EQ(runner.controller->groundedState, GroundedState::Jumping);
  runner.body->SetVelocity({0, -1, 0});
  Step();
  EXPECT_EQ(runner.controller->groundedState, GroundedState::Falling);

  // Called directly while the body is still high up, so this landing owes nothing to the ray. The
  // list holding one "Land" also shows that the first step, which began on the ground, raised
  // none.
  grounded->SetGrounded(true);
  EXPECT_EQ(runner.controller->characterState, CharacterState::Idle);
  EXPECT_EQ(gRaised, std::vector<std::string>{"Land"});
  grounded->SetGrounded(true);  // already grounded: no second landing
  EXPECT_EQ(gRaised.size(), 1u);
}

TEST_F(MovementKitTest, FallingOntoWalkableGroundLands) {
  MakeGround();
  // The capsule rests with its centre at 1, so 1.5 leaves a gap of half a unit, which the ray must
  // not yet count as ground.
  Character runner = MakeCharacter("Runner", {0, 1.5f, 0});
  runner.body->SetUseGravity(true);
  engine::Physics::SetGravity({0, -9.81f, 0});
  auto* grounded = runner.object->AddComponent<BaseGroundedAbility>();
  // Landing is raised on the change from airborne to grounded, so the start state must be an
  // airborne one.
  runner.controller->groundedState = GroundedState::Falling;
  Step();
  EXPECT_FALSE(grounded->IsGrounded());
  // Falling 0.5 at 9.81 takes about 0.32 s, or 16 steps of 0.02 s. The bound of 100 ends the loop
  // if the landing is missed.
  for (int i = 0; i < 100 && !grounded->IsGrounded(); ++i) Step();
  EXPECT_TRUE(grounded->IsGrounded());
  EXPECT_EQ(gRaised, std::vector<std::string>{"Land"});
}

TEST_F(MovementKitTest, GroundingWithoutAColliderWarns) {
  // Assembled by hand so that the object has inputs, a body and a controller but no collider.
  engine::GameObject* object = engine::GameObject::Create("Bare");
  object->AddComponent<TestInputs>();
  object->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  object->AddComponent<BaseCharacterController>();
  object->AddComponent<BaseGroundedAbility>();
  Step();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, BaseGroundedAbility::kMissingColliderText));
}

TEST_F(MovementKitTest, ProgressTowardTheFinishIsUnclampedAndNeverDecreases) {
  engine::GameObject* finish = engine::GameObject::Create("Finish");
  finish->GetTransform().SetPosition({0, 0, 10});
  finish->AddComponent<BaseEndingTrigger>();
  engine::GameObject* farFinish = engine::GameObject::Create("Far finish");
  farFinish->GetTransform().SetPosition({0, 0, 100});
  farFinish->AddComponent<BaseEndingTrigger>();

  // Starting at depth 2 with the finish at 10 makes the span 8: depth 6 gives 4 / 8 = 0.5, depth 4
  // would give 0.25 but the 0.5 is kept, and depth 14 gives 12 / 8 = 1.5.
  Character runner = MakeCharacter("Runner", {0, 0, 2});
  auto* progress = runner.object->AddComponent<BaseProgressionAbility>();
  auto* variable = Make<VeskFloat>("progression");
  // A stale value: since progress does not go down, 0.7 would survive the first step unless the
  // start cleared it.
  variable->value(0.7f);
  progress->progression = variable;
  Step();
  EXPECT_EQ(progress->EndingTrigger()->GetGameObject().Name(), "Finish");
  EXPECT_FLOAT_EQ(variable->value(), 0);  // cleared at start, then 0 at the start depth

  runner.object->GetTransform().SetPosition({0, 0, 6});
  Step();
  EXPECT_FLOAT_EQ(variable->value(), 0.5f);
  runner.object->GetTransform().SetPosition({0, 0, 4});
  Step();
  EXPECT_FLOAT_EQ(variable->value(), 0.5f);
  runner.object->GetTransform().SetPosition({0, 0, 14});
  Step();
  EXPECT_FLOAT_EQ(variable->value(), 1.5f);

  // A level start measures from the character's depth then.
  data->onLevelStart->Dispatch();
  // Clears the 1.5 by hand, so the rule against decreasing cannot hold back the new value. The
  // span now runs from 14 to the finish at 10, and depth 12 is half way.
  variable->value(0.0f);
  runner.object->GetTransform().SetPosition({0, 0, 12});
  Step();
  EXPECT_FLOAT_EQ(variable->value(), 0.5f);
}

TEST_F(MovementKitTest, ProgressWithoutVariableIsReportedForThePlayerOnly) {
  Character player = MakeCharacter("Player");
  player.object->AddComponent<BaseProgressionAbility>();
  Character bot = MakeCharacter("Bot", {3, 0, 0}, false);
  bot.object->AddComponent<BaseProgressionAbility>();
  Step();
  const std::vector<engine::LogEntry> entries = log.Entries();
  int reports = 0;
  for (const engine::LogEntry& entry : entries) {
    // rfind with position 0 matches at the start of the message alone, so this is a prefix test.
    if (entry.message.rfind("No VeskFloat progression set for Player", 0) == 0) ++reports;
    EXPECT_EQ(entry.message.find("set for Bot"), std::string::npos);
  }
  EXPECT_EQ(reports, 1);
}

TEST_F(MovementKitTest, ProgressWithAFinishAtTheStartDepthStaysPut) {
  // Left at the origin, level with the runner's start, so the span is 0 and a plain division by it
  // would give no finite progress.
  engine::GameObject* finish = engine::GameObject::Create("Finish");
  finish->AddComponent<BaseEndingTrigger>();
  Character runner = MakeCharacter();
  auto* progress = runner.object->AddComponent<BaseProgressionAbility>();
  auto* variable = Make<VeskFloat>("progression");
  progress->progression = variable;
  Step();
  runner.object->GetTransform().SetPosition({0, 0, 3});
  Step();
  EXPECT_FLOAT_EQ(variable->value(), 0);
  EXPECT_FLOAT_EQ(progress->levelProgression, 0);
}

TEST_F(MovementKitTest, VelocityTurningEasesTowardTheMotion) {
  Character runner = MakeCharacter();
  auto* rotation = runner.object->AddComponent<BaseRotationAbility>();
  // A factor of 1 takes the whole turn in a step, so the final angle can be checked without
  // waiting for the easing.
  rotation->rotationLerp = 1;
  Step();
  Step();  // no planar velocity: no turn
  EXPECT_EQ(runner.object->GetTransform().Rotation(), Quaternion::identity);
  // Only the planar part (3, 0, 0) may steer, which is a yaw of 90. If the upward 4 counted, the
  // body would also pitch by about 53 degrees.
  runner.body->SetVelocity({3, 4, 0});
  Step(2);
  EXPECT_NEAR(runner.object->GetTransform().EulerAngles().y, 90, 1e-2);
  EXPECT_NEAR(runner.object->GetTransform().EulerAngles().x, 0, 1e-2);
}

TEST_F(MovementKitTest, StrafeTurningLeansTheAnimatedBodyWithinTheLimit) {
  Character runner = MakeCharacter();
  engine::GameObject* model = engine::GameObject::Create("Model");
  model->GetTransform().SetParent(&runner.object->GetTransform(), false);
  // A tilt of its own that the lean must keep while it changes the yaw.
  model->GetTransform().SetLocalRotation(Quaternion::Euler(10, 0, 0));
  model->AddComponent<engine::Animator>();
  auto* rotation = runner.object->AddComponent<BaseRotationAbility>();
  rotation->rotationType = BaseRotationAbility::RotationType::Strafe;
  rotation->rotationLerp = 1;
  Step();
  struct Case {
    float delta;
    float yaw;
  };
  // 0.02 x 3 x 1000 asks for 60 degrees, held at 45.
  for (const Case& c : {Case{0.02f, 45}, Case{-0.005f, -15}, Case{-0.5f, -45}}) {
    // -0.005 x 3 x 1000 is -15, inside the limit and used as it is; -0.5 asks for -1500 and is
    // held at -45.
    runner.inputs->touchDeltaPosition({c.delta, 0});
    Step();
    // Euler angles may read 345 for a lean of -15; DeltaAngle brings them back to the signed form.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, model->GetTransform().LocalEulerAngles().y), c.yaw, 1e-2) << c.delta;
    EXPECT_NEAR(model->GetTransform().LocalEulerAngles().x, 10, 1e-2);
  }
  // The lean belongs to the model, so the character's own transform must not have turned.
  EXPECT_EQ(runner.object->GetTransform().Rotation(), Quaternion::identity);
}

}  // namespace
}  // namespace vesk::testing
