// The shipped divers' jointed bodies, headless on fixed 1/60 s frames: dormant
// while the diver aims, a ragdoll when a dive ends on the pool's rim, and the
// platform's next diver on the board while the old body is taken away.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ShippedGame.h"
#include "characters/BotInputs.h"
#include "characters/CharacterController.h"
#include "characters/abilities/BaseRagdollBehavior.h"
#include "characters/abilities/JumpAbility.h"
#include "characters/abilities/RagdollAbility.h"
#include "content/DiverRagdoll.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Haptics.h"
#include "engine/services/Services.h"
#include "game/DivingPlatform.h"
#include "game/GameData.h"
#include "variables/VeskEvent.h"
#include "variables/VeskMenuState.h"

namespace vesk::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

class ShippedRagdoll : public ::testing::Test {
 protected:
  ShippedRagdoll() { engine::Log::SetConsoleEnabled(false); }
  ~ShippedRagdoll() override {
    game.Close();
    engine::Log::SetConsoleEnabled(true);
  }

  // Boots into the main menu over level 1, then starts the contest.
  bool StartLevel() {
    if (!game.OpenInMemory()) return false;
    int loads = 0;
    game.data->onLevelLoaded->BindListener(VeskEvent::Callback([&loads] { ++loads; }));
    game.Boot();
    if (!game.StepUntil([&] { return ScreenShown(MenuState::Main) && loads == 1; })) return false;
    if (!game.StepUntil([] { return testsupport::ShippedGame::Tap("Play"); })) return false;
    return game.StepUntil([] { return ScreenShown(MenuState::Game); });
  }
  static bool ScreenShown(MenuState state) { return testsupport::ShippedGame::ScreenShown(state); }
  static DivingPlatform* Platform(int playerIndex) {
    for (DivingPlatform* platform : engine::FindObjectsOfType<DivingPlatform>()) {
      if (platform->playerIndex == playerIndex) return platform;
    }
    return nullptr;
  }
  static BaseRagdollBehavior* RagdollOf(CharacterController& diver) {
    auto* ability = diver.GetComponent<RagdollAbility>();
    return ability != nullptr ? ability->ragdoll() : nullptr;
  }
  // Every bone body of `ragdoll` is dormant: kinematic, no collisions, its
  // colliders off; and the model sits under `diver`.
  static void ExpectDormant(BaseRagdollBehavior& ragdoll, CharacterController& diver) {
    EXPECT_EQ(ragdoll.ragdollState, BaseRagdollBehavior::RagdollState::Animator);
    EXPECT_EQ(ragdoll.GetTransform().Parent(), &diver.GetTransform());
    for (const engine::Handle<engine::Rigidbody>& body : ragdoll.rigidbodies()) {
      ASSERT_TRUE(body.Exists());
      EXPECT_TRUE(body->IsKinematic()) << body->GetGameObject().Name();
      EXPECT_FALSE(body->DetectCollisions()) << body->GetGameObject().Name();
    }
    for (const engine::Collider* collider : ragdoll.GetGameObject().GetComponentsInChildren<engine::Collider>()) {
      EXPECT_FALSE(collider->Enabled()) << collider->GetGameObject().Name();
    }
  }

  testsupport::ShippedGame game{"ragdoll"};
};

TEST_F(ShippedRagdoll, ADiveOntoTheRimRagdollsTheDiverThePlatformReplacesIt) {
  ASSERT_TRUE(StartLevel());
  DivingPlatform* platform = Platform(0);
  ASSERT_NE(platform, nullptr);
  ASSERT_TRUE(game.StepUntil([&] { return platform->character.Exists(); }));
  game.StepSeconds(0.5);
  CharacterController& diver = *platform->character;
  ASSERT_NE(diver.characterState, CharacterState::Dead);

  // The humanoid body: all seventeen parts from the animator's map; eleven
  // bodies, ten of them joined to the one above; dormant while the diver
  // aims, so the aim and the flip move it with the diver.
  BaseRagdollBehavior* ragdoll = RagdollOf(diver);
  ASSERT_NE(ragdoll, nullptr);
  EXPECT_TRUE(ragdoll->HasAllBodyParts());
  EXPECT_EQ(ragdoll->GetGameObject().Name(), content::DiverRagdoll::kModelName);
  EXPECT_EQ(ragdoll->rigidbodies().size(), 11u);
  const auto joints = ragdoll->GetGameObject().GetComponentsInChildren<engine::CharacterJoint>();
  EXPECT_EQ(joints.size(), 10u);
  for (const engine::CharacterJoint* joint : joints) EXPECT_TRUE(joint->IsConnected());
  ExpectDormant(*ragdoll, diver);
  EXPECT_EQ(ragdoll->parentColliders().size(), 1u) << "only the diver's own capsule";
  engine::Transform& hips = *ragdoll->hips;
  const Vector3 standing = hips.Position() - diver.GetTransform().Position();
  EXPECT_NEAR(standing.y, 0.95f, 1e-3f);

  // A dive that ends on the left rim, the pool's edge on the platform's
  // side: the jump lands the feet on the rim's top.
  GameObject* rim = GameObject::Find("Pool Rim Left");
  ASSERT_NE(rim, nullptr);
  const Vector3 rimTop = rim->GetTransform().Position() + Vector3(0.0f, rim->GetTransform().LocalScale().y * 0.5f, 0.0f);
  const Vector3 landing(rimTop.x, rimTop.y, diver.GetTransform().Position().z);
  engine::Haptics& haptics = engine::Services::Current().HapticsOutput();
  haptics.ClearCalls();
  diver.GetComponent<JumpAbility>()->Jump(45.0f, landing);
  const engine::Handle<CharacterController> old(&diver);
  const engine::Handle<GameObject> model(&ragdoll->GetGameObject());
  ASSERT_TRUE(game.StepUntil([&] { return old->characterState == CharacterState::Dead; }, 3.0));
  // The dive ended where it hit the rim.
  const Vector3 hit = old->GetTransform().Position();
  EXPECT_NEAR(hit.x, rimTop.x, rim->GetTransform().LocalScale().x * 0.5f + 0.5f);
  EXPECT_NEAR(hit.y, rimTop.y, 1.0f);

  // The hit raised the player's Collision feedback (its medium impact) and
  // turned the diver into a ragdoll: the model left the diver, whose own
  // body froze, and its bones fell from rest.
  bool felt = false;
  for (const engine::Haptics::Call& call : haptics.Calls()) felt = felt || call.kind == engine::HapticKind::MediumImpact;
  EXPECT_TRUE(felt) << "the Collision feedback's haptic";
  EXPECT_EQ(ragdoll->ragdollState, BaseRagdollBehavior::RagdollState::Ragdoll);
  EXPECT_EQ(model->GetTransform().Parent(), nullptr);
  EXPECT_TRUE(old->GetComponent<engine::Rigidbody>()->IsKinematic());
  for (const engine::Handle<engine::Collider>& collider : ragdoll->parentColliders()) {
    EXPECT_FALSE(collider->Enabled());
  }
  for (const engine::Handle<engine::Rigidbody>& body : ragdoll->rigidbodies()) {
    EXPECT_FALSE(body->IsKinematic()) << body->GetGameObject().Name();
    EXPECT_TRUE(body->DetectCollisions()) << body->GetGameObject().Name();
  }

  // One second later the platform puts the next diver on the board, its own
  // body dormant again. The old body has tumbled off the narrow rim
  // meanwhile, its joints holding the parts together.
  game.StepSeconds(1.2);
  ASSERT_TRUE(platform->character.Exists());
  CharacterController& next = *platform->character;
  ASSERT_NE(&next, old.Get());
  EXPECT_NE(next.characterState, CharacterState::Dead);
  ASSERT_NE(RagdollOf(next), nullptr);
  ExpectDormant(*RagdollOf(next), next);
  const Vector3 fallen = hips.Position();
  for (const engine::Handle<engine::Rigidbody>& body : ragdoll->rigidbodies()) {
    EXPECT_LT((body->GetTransform().Position() - fallen).magnitude(), 1.0f) << body->GetGameObject().Name();
  }

  // The platform takes the old diver away three seconds after the respawn,
  // and its ragdoll, no longer under it, with it.
  ASSERT_TRUE(game.StepUntil([&] { return !old.Exists(); }, 4.0));
  game.Step();
  EXPECT_FALSE(model.Exists());
  EXPECT_TRUE(platform->character.Exists());
}

// The divers are obstacles to each other: a dive that ends on the other
// diver ragdolls both, and each platform puts its next diver on the board.
TEST_F(ShippedRagdoll, ADiveOntoTheOtherDiverRagdollsBoth) {
  ASSERT_TRUE(StartLevel());
  DivingPlatform* platforms[] = {Platform(0), Platform(1)};
  ASSERT_NE(platforms[0], nullptr);
  ASSERT_NE(platforms[1], nullptr);
  ASSERT_TRUE(game.StepUntil([&] { return platforms[0]->character.Exists() && platforms[1]->character.Exists(); }));
  game.StepSeconds(0.5);
  const engine::Handle<CharacterController> divers[] = {platforms[0]->character, platforms[1]->character};
  ASSERT_NE(divers[1]->characterState, CharacterState::Dead);
  // The opponent's input source presses no more: it stays on its board.
  divers[1]->GetComponent<BotInputs>()->SetEnabled(false);
  ASSERT_NE(divers[1]->gameplayState, GameplayState::Flipping);

  // The player's diver jumps onto the opponent standing on its board.
  divers[0]->GetComponent<JumpAbility>()->Jump(45.0f, divers[1]->GetTransform().Position() + Vector3(0.0f, 1.0f, 0.0f));
  ASSERT_TRUE(game.StepUntil(
      [&] {
        return divers[0]->characterState == CharacterState::Dead && divers[1]->characterState == CharacterState::Dead;
      },
      3.0));
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(RagdollOf(*divers[i])->ragdollState, BaseRagdollBehavior::RagdollState::Ragdoll);
  }
  game.StepSeconds(1.2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(platforms[i]->character.Exists());
    EXPECT_NE(platforms[i]->character.Get(), divers[i].Get());
    EXPECT_NE(platforms[i]->character->characterState, CharacterState::Dead);
  }
}

}  // namespace
}  // namespace vesk::testing
