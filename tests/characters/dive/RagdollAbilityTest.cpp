/*
 * Checks what a collision does to a diver: which ones raise feedback, and which ones kill it and
 * hand its model over to the ragdoll. Setup builds a diver with a one-bone model, and the tests
 * feed hand-made collisions to the ability. The last test lets the physics engine produce the
 * contact instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DiveFixture.h"
#include "characters/abilities/BaseRagdollBehavior.h"
#include "characters/abilities/RagdollAbility.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"

namespace vesk::testing {
namespace {

class RagdollAbilityTest : public DiveFixture {
 protected:
  static constexpr int kObstacleLayer = 9;

  RagdollAbilityTest() {
    // Only the rock is put on the layer named Obstacle; the wall is never given a layer, so the
    // two differ in just what the ability must tell apart.
    engine::Layers::Current().SetLayerName(kObstacleLayer, "Obstacle");
    obstacle = engine::GameObject::Create("Rock");
    obstacle->SetLayer(kObstacleLayer);
    wall = engine::GameObject::Create("Wall");
  }

  // The model and its bone are complete before the ragdoll behavior and the ability are added and
  // started by the step. Feedback raised during this start is cleared, so tests count only their
  // own.
  RagdollAbility& Setup(bool player) {
    TestDiver& made = MakeDiver({0, 10, 0}, player);
    diver = &made;
    engine::GameObject* model = engine::GameObject::Create("Model");
    model->GetTransform().SetParent(&made.GetTransform(), false);
    engine::GameObject* bone = engine::GameObject::Create("Hips");
    bone->GetTransform().SetParent(&model->GetTransform(), false);
    bone->AddComponent<engine::Rigidbody>();
    bone->AddComponent<engine::SphereCollider>();
    ragdoll = model->AddComponent<BaseRagdollBehavior>();
    auto* ability = made.GetGameObject().AddComponent<RagdollAbility>();
    Step();
    RaisedFeedbacks().clear();
    return *ability;
  }

  // Fills in just the object and its transform; the collision carries no contact points.
  static engine::Collision Hit(engine::GameObject& other) {
    engine::Collision collision;
    collision.gameObject = &other;
    collision.transform = &other.GetTransform();
    return collision;
  }

  engine::GameObject* obstacle = nullptr;
  engine::GameObject* wall = nullptr;
  TestDiver* diver = nullptr;
  BaseRagdollBehavior* ragdoll = nullptr;
};

TEST_F(RagdollAbilityTest, EveryCollisionOfThePlayerRaisesCollisionButOnlyObstaclesRagdoll) {
  RagdollAbility& ability = Setup(true);
  ability.OnCollisionEnter(Hit(*wall));
  ability.OnCollisionEnter(Hit(*wall));
  EXPECT_EQ(RaisedFeedbacks(), (std::vector<std::string>{"Collision", "Collision"}));
  EXPECT_NE(diver->characterState, CharacterState::Dead);
  EXPECT_EQ(ragdoll->ragdollState, BaseRagdollBehavior::RagdollState::Animator);

  ability.OnCollisionEnter(Hit(*obstacle));
  EXPECT_EQ(diver->characterState, CharacterState::Dead);
  // The two bodies swap roles: the diver's own body becomes kinematic, while the bone's body stops
  // being so and falls under physics.
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_EQ(ragdoll->ragdollState, BaseRagdollBehavior::RagdollState::Ragdoll);
  EXPECT_FALSE(ragdoll->rigidbodies().front()->IsKinematic());
  // Two wall hits and one obstacle hit make three. The count must stay there once the diver is
  // dead.
  EXPECT_EQ(RaisedFeedbacks().size(), 3u);

  // A dead diver ignores further collisions.
  ability.OnCollisionEnter(Hit(*obstacle));
  ability.OnCollisionEnter(Hit(*wall));
  EXPECT_EQ(RaisedFeedbacks().size(), 3u);
}

TEST_F(RagdollAbilityTest, TheOpponentRagdollsSilently) {
  RagdollAbility& ability = Setup(false);
  ability.OnCollisionEnter(Hit(*wall));
  ability.OnCollisionEnter(Hit(*obstacle));
  EXPECT_TRUE(RaisedFeedbacks().empty());
  // Being the opponent mutes the feedback only; death and ragdoll follow as for the player.
  EXPECT_EQ(diver->characterState, CharacterState::Dead);
  EXPECT_EQ(ragdoll->ragdollState, BaseRagdollBehavior::RagdollState::Ragdoll);
}

TEST_F(RagdollAbilityTest, ARealContactWithAnObstacleKillsTheFallingDiver) {
  Setup(true);
  obstacle->GetTransform().SetPosition({0, 7, 0});
  // The box is 1 high around y = 7, so its top is at 7.5, below the diver's start at 10.
  obstacle->AddComponent<engine::BoxCollider>()->SetSize({10, 1, 10});
  body->SetUseGravity(true);
  // Stops at the death or after 100 steps, which is 2 s of falling.
  for (int i = 0; i < 100 && diver->characterState != CharacterState::Dead; ++i) Step(1, 0.02);
  EXPECT_EQ(diver->characterState, CharacterState::Dead);
  EXPECT_EQ(ragdoll->ragdollState, BaseRagdollBehavior::RagdollState::Ragdoll);
  EXPECT_EQ(RaisedFeedbacks(), (std::vector<std::string>{"Collision"}));
}

}  // namespace
}  // namespace vesk::testing
