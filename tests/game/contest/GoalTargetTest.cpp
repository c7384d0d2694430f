/*
 * Sends hand-made divers into the goal target and checks the point, the colour flash, the delayed
 * end of the diver and where the target places itself. The tests call OnTriggerEnter directly, so
 * no physics contact is needed, and then step the clock past the follow-up. The blacklist ties the
 * contacts together: it holds the diver, not the collider, so a body made of several colliders
 * counts once. Placement depends on the level number, the reposition flag and the spots present
 * when the target wakes or the player's respawn event arrives.
 */
#include "game/GoalTarget.h"

#include <gtest/gtest.h>

#include "ContestFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "game/DivingPlatform.h"
#include "game/GameInstance.h"
#include "game/GoalTargetSpot.h"

namespace vesk::testing {

namespace {

using engine::GameObject;
using engine::Vector3;

class GoalTargetTest : public ContestFixture {
 protected:
  // Returns a target that is already awake. The fields are set while the object is inactive, since
  // waking registers the target with the game instance and may move it at once.
  GoalTarget* MakeTarget(bool reposition) {
    GameObject* object = GameObject::Create("Goal");
    object->SetActive(false);
    object->GetTransform().SetPosition({0, -1, 0});
    auto* target = object->AddComponent<GoalTarget>();
    target->reposition = reposition;
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    auto* material = engine::Object::Create<engine::Material>(engine::Shader::Find("Engine/Standard"), "Target");
    // White is the colour the flash has to return to, and the divers are red so that the two can
    // be told apart.
    material->SetMainColor(engine::Color::white);
    renderer->SetSharedMaterial(material);
    target->mesh = renderer;
    target->ps = object->AddComponent<engine::ParticleSystem>();
    object->SetActive(true);
    return target;
  }

  // Tests create at most one spot, which leaves no choice in where the target goes.
  GameObject* MakeSpot(const Vector3& at) {
    GameObject* spot = GameObject::Create("Spot");
    spot->GetTransform().SetPosition(at);
    spot->AddComponent<GoalTargetSpot>();
    return spot;
  }

  // A diver of the given platform with two colliders (root and child).
  FakeDiver* MakeDiver(DivingPlatform* platform, engine::Collider** first, engine::Collider** second) {
    GameObject* root = GameObject::Create("Diver");
    auto* diver = root->AddComponent<FakeDiver>();
    root->AddComponent<FakeRagdoll>();
    diver->platform = platform;
    diver->color = engine::Color::red;
    *first = root->AddComponent<engine::SphereCollider>();
    GameObject* arm = GameObject::Create("Arm");
    // The arm reaches the diver component through its parent, as a limb collider would.
    arm->GetTransform().SetParent(&root->GetTransform(), false);
    *second = arm->AddComponent<engine::SphereCollider>();
    return diver;
  }

  DivingPlatform* MakePlatform(int index) {
    GameObject* object = GameObject::Create("Platform");
    object->SetActive(false);
    auto* platform = object->AddComponent<DivingPlatform>();
    platform->playerIndex = index;
    // A goal of 3 keeps the single point of these tests from ending the level. The platform gets
    // no prefab or boards, as the divers are built by hand.
    platform->goal = 3;
    object->SetActive(true);
    return platform;
  }
};

TEST_F(GoalTargetTest, ADiverScoresOnceAndIsFinishedOffOnRealTime) {
  struct Case {
    bool swimming;
    int deaths;
    int ragdolls;
  };
  // A diver still in the air turns into a ragdoll, while one that is swimming dies. Exactly one of
  // the two may happen.
  for (const Case& c : {Case{false, 0, 1}, Case{true, 1, 0}}) {
    SCOPED_TRACE(c.swimming);
    GoalTarget* target = MakeTarget(false);
    EXPECT_EQ(data->gameInstance->goalTarget.Get(), target);
    DivingPlatform* platform = MakePlatform(1);
    engine::Collider* body = nullptr;
    engine::Collider* arm = nullptr;
    FakeDiver* diver = MakeDiver(platform, &body, &arm);
    diver->isSwimming = c.swimming;

    target->OnTriggerEnter(*body);
    // The second collider of the same diver must add neither a point nor a blacklist entry.
    target->OnTriggerEnter(*arm);
    EXPECT_EQ(platform->score, 1);
    ASSERT_EQ(target->blacklist.size(), 1u);
    EXPECT_EQ(target->blacklist[0].Get(), diver);
    EXPECT_TRUE(target->ps->IsPlaying());
    // The flash starts from the diver's colour.
    EXPECT_EQ(target->mesh->GetMaterial()->GetMainColor(), engine::Color::red);

    // Unscaled: the follow-up comes at 2 s even while the game is paused.
    engine::Time::Current().SetTimeScale(0.0);
    // 95 steps are 1.9 s and the next 10 reach 2.1 s, on either side of the 2 s delay.
    Step(95);
    EXPECT_EQ(diver->deaths + diver->GetComponent<FakeRagdoll>()->ragdolls, 0);
    Step(10);
    EXPECT_EQ(diver->deaths, c.deaths);
    EXPECT_EQ(diver->GetComponent<FakeRagdoll>()->ragdolls, c.ragdolls);
    engine::Time::Current().SetTimeScale(1.0);
    // Time runs again for 0.6 s, by the end of which the flash is back at white.
    Step(30);
    EXPECT_EQ(target->mesh->GetMaterial()->GetMainColor(), engine::Color::white);
    engine::Behaviour::Destroy(&target->GetGameObject());
    Step();
  }
}

TEST_F(GoalTargetTest, OtherObjectsAndGoneDiversAreIgnored) {
  GoalTarget* target = MakeTarget(false);
  GameObject* ball = GameObject::Create("Ball");
  // A collider with no diver on it or above it must not reach the blacklist.
  target->OnTriggerEnter(*ball->AddComponent<engine::SphereCollider>());
  EXPECT_TRUE(target->blacklist.empty());

  DivingPlatform* platform = MakePlatform(1);
  engine::Collider* body = nullptr;
  engine::Collider* arm = nullptr;
  FakeDiver* diver = MakeDiver(platform, &body, &arm);
  target->OnTriggerEnter(*body);
  // The point is given on contact, so losing the diver before the follow-up does not take it back.
  engine::Behaviour::Destroy(&diver->GetGameObject());
  Step(150);  // the follow-up finds no diver
  EXPECT_EQ(platform->score, 1);
}

TEST_F(GoalTargetTest, PlacementFollowsLevelAndReposition) {
  MakeSpot({5, -1, 5});
  // Level 2: it moves on waking, reposition or not.
  EXPECT_EQ(MakeTarget(false)->GetTransform().Position(), Vector3(5, -1, 5));

  data->levelNumber->value(1);
  // On level 1 the target stays put both on waking and on the respawn event, even with reposition
  // set and a spot at hand.
  GoalTarget* first = MakeTarget(true);
  EXPECT_EQ(first->GetTransform().Position(), Vector3(0, -1, 0));
  data->onPlayerScoreAndRespawn->Dispatch();
  EXPECT_EQ(first->GetTransform().Position(), Vector3(0, -1, 0));

  data->levelNumber->value(3);
  GoalTarget* still = MakeTarget(false);
  // Waking on level 3 has already moved it to the spot, so it is put elsewhere to show that the
  // event leaves it alone.
  still->GetTransform().SetPosition({1, 1, 1});
  // Both targets hear this event. The first one woke on level 1 and moves now, which shows that
  // the level is read when the event arrives.
  data->onPlayerScoreAndRespawn->Dispatch();
  EXPECT_EQ(still->GetTransform().Position(), Vector3(1, 1, 1));
  EXPECT_EQ(first->GetTransform().Position(), Vector3(5, -1, 5));  // reposition set, level 3 now
}

TEST_F(GoalTargetTest, NoSpotLeavesTheTargetInPlace) {
  GoalTarget* target = MakeTarget(true);
  // With no spot in the scene neither waking nor the event has a place to offer, so the position
  // must survive both.
  data->onPlayerScoreAndRespawn->Dispatch();
  EXPECT_EQ(target->GetTransform().Position(), Vector3(0, -1, 0));
}

}  // namespace
}  // namespace vesk::testing
