/*
 * Hits a diamond with colliders of players, bots and plain objects and checks what is counted,
 * shown and removed. The tests call BehaviorHit directly, so they also reach a diamond whose
 * trigger is already off. A hit first has to come from a character during play. It then switches
 * the trigger off, and only an allowed character goes on to raise the counts, release the particle
 * burst and shrink the diamond away.
 */
#include "game/BaseDiamondBehavior.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/BaseCharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/ParticleSystem.h"
#include "tests/game/diamonds/DiamondsFixture.h"

namespace vesk::testing {
namespace {

// Stands in for a real character. The overrides do nothing, since these tests look at no more than
// isPlayer.
class FakeCharacter : public BaseCharacterController {
 public:
  void Death() override {}
  void LevelFinished(bool) override {}
};

// Builds a diamond with a hidden visual and a hidden burst, and has it started before the test
// body runs.
class Collectible : public DiamondsFixture {
 protected:
  Collectible() {
    // This local hides the fixture's member of the same name, the level count that the first test
    // binds to.
    engine::GameObject* level = engine::GameObject::Create("Level");
    engine::GameObject* object = engine::GameObject::Create("Diamond");
    // Kept inactive until the particles are assigned, so the diamond does not wake half built.
    object->SetActive(false);
    object->GetTransform().SetParent(&level->GetTransform(), false);
    object->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    // Has to be the first child, as the first test looks it up by index 0. It begins hidden so
    // that the start has something to show.
    engine::GameObject* visual = engine::GameObject::Create("Visual");
    visual->GetTransform().SetParent(&object->GetTransform(), false);
    visual->SetActive(false);
    engine::GameObject* burst = engine::GameObject::Create("Collected");
    burst->GetTransform().SetParent(&object->GetTransform(), false);
    burst->SetActive(false);
    diamond = object->AddComponent<BaseDiamondBehavior>();
    diamond->collectedParticles = burst->AddComponent<engine::ParticleSystem>();
    object->SetActive(true);
    Step(1);
  }

  // A character whose collider sits on a child, as on a diver's bones.
  engine::Collider& MakeCharacter(bool isPlayer) {
    engine::GameObject* root = engine::GameObject::Create(isPlayer ? "Player" : "Bot");
    root->AddComponent<FakeCharacter>()->isPlayer = isPlayer;
    engine::GameObject* bone = engine::GameObject::Create("Bone");
    bone->GetTransform().SetParent(&root->GetTransform(), false);
    return *bone->AddComponent<engine::SphereCollider>();
  }

  BaseDiamondBehavior* diamond = nullptr;
};

TEST_F(Collectible, ThePlayerCollectsOneDiamondLevelCountFirst) {
  EXPECT_TRUE(diamond->GetTransform().GetChild(0)->GetGameObject().ActiveSelf()) << "the start shows the diamond";
  std::vector<std::string> writes;
  // Writing down the balance at the moment of the level event proves the order. A balance of 0
  // there means that the second count has not been raised yet.
  level->BindListener(VeskInt::Callback([&] { writes.push_back("level, balance " + std::to_string(balance->value())); }));
  balance->BindListener(VeskInt::Callback([&] { writes.push_back("balance"); }));
  diamond->BehaviorHit(MakeCharacter(true));
  EXPECT_EQ(writes, (std::vector<std::string>{"level, balance 0", "balance"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Feedback Diamond not found."), 1)
      << "the \"Diamond\" feedback is asked for (this game data has none)";
  EXPECT_FALSE(diamond->Trigger()->Enabled());
  // The burst moves up to the diamond's parent, because as a child it would be destroyed together
  // with the diamond.
  EXPECT_EQ(diamond->collectedParticles->GetTransform().Parent(), diamond->GetTransform().Parent())
      << "the burst outlives the diamond";

  // The raw pointer is of no use after the removal, so a handle does the asking.
  const engine::Handle<BaseDiamondBehavior> handle(diamond);
  Step(Frames(0.5));
  EXPECT_FALSE(handle.Exists()) << "removed after its shrink";
}

TEST_F(Collectible, AnExcludedCharacterUsesTheDiamondUpWithoutEffect) {
  // Makes the bot an excluded character. The hit still spends the diamond but gives nothing for
  // it.
  diamond->triggerWithBot = false;
  diamond->BehaviorHit(MakeCharacter(false));
  EXPECT_FALSE(diamond->Trigger()->Enabled()) << "no longer collectable";
  Step(20);
  // An unchanged scale after 20 frames shows that no shrink was started, and without one the
  // diamond is not removed.
  EXPECT_EQ(diamond->GetTransform().LocalScale(), engine::Vector3::one) << "left in place";
  EXPECT_EQ(balance->value(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Feedback Diamond not found."), 0) << "only the player plays it";

  // The disabled trigger would stop contacts from physics, but it is not checked inside
  // BehaviorHit.
  diamond->BehaviorHit(MakeCharacter(true));
  EXPECT_EQ(balance->value(), 1) << "a direct hit still reaches Collected";
}

TEST_F(Collectible, NothingHappensOutsidePlayOrWithoutACharacter) {
  // Outside play even the player's hit must leave the trigger on, so the diamond can still be
  // collected later.
  data->gameState->value(GameState::Menu);
  diamond->BehaviorHit(MakeCharacter(true));
  EXPECT_TRUE(diamond->Trigger()->Enabled());
  data->gameState->value(GameState::Playing);
  engine::GameObject* rock = engine::GameObject::Create("Rock");
  // Back in play, so what stops this hit is the lack of a character on the rock.
  diamond->BehaviorHit(*rock->AddComponent<engine::SphereCollider>());
  EXPECT_TRUE(diamond->Trigger()->Enabled());
  EXPECT_EQ(balance->value(), 0);
}

}  // namespace
}  // namespace vesk::testing
