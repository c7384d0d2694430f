/*
 * Checks three pool objects: one that sends divers on a new jump, one that punches its scale when
 * hit and one that scrolls a texture. Collisions are handed to the components directly, and a fake
 * jump ability records the launches. The tween and texture tests step the clock by hand, because
 * their results depend on how much time has passed between two hits or since the start.
 */
#include <gtest/gtest.h>

#include "ContestFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/Bounceable.h"
#include "game/Bouncy.h"
#include "game/GameInstance.h"
#include "game/GoalTarget.h"
#include "game/PositionOffset.h"

namespace vesk::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

class PoolObjectsTest : public ContestFixture {
 protected:
  // A hit from a diver body on `layer`, its jump ability on a child.
  engine::Collision DiverHit(int layer, FakeJump** jump) {
    // The limb takes the hit and carries the layer, while the jump ability sits on a sibling under
    // the same root. A component that searched the limb and its parents alone would not find it.
    GameObject* diver = GameObject::Create("Diver");
    auto* body = diver->AddComponent<engine::Rigidbody>();
    GameObject* limb = GameObject::Create("Limb");
    limb->GetTransform().SetParent(&diver->GetTransform(), false);
    limb->SetLayer(layer);
    auto* collider = limb->AddComponent<engine::SphereCollider>();
    GameObject* legs = GameObject::Create("Legs");
    legs->GetTransform().SetParent(&diver->GetTransform(), false);
    *jump = legs->AddComponent<FakeJump>();
    engine::Collision hit;
    hit.collider = collider;
    hit.rigidbody = body;
    hit.gameObject = limb;
    hit.transform = &limb->GetTransform();
    return hit;
  }
};

TEST_F(PoolObjectsTest, BounceableRelaunchesOnlyPlayerLayers) {
  // The mask has bit 8 set, so a hit on layer 8 counts as a player and one on layer 0 does not.
  data->playerLayerMask->value(LayerMask{1u << 8});
  GameObject* marker = GameObject::Create("Marker");
  marker->GetTransform().SetPosition({1, 2, 3});
  auto* bounceable = GameObject::Create("Trampoline")->AddComponent<Bounceable>();
  bounceable->target = &marker->GetTransform();

  FakeJump* outsider = nullptr;
  bounceable->OnCollisionEnter(DiverHit(0, &outsider));
  EXPECT_TRUE(outsider->jumps.empty());

  FakeJump* player = nullptr;
  bounceable->OnCollisionEnter(DiverHit(8, &player));
  ASSERT_EQ(player->jumps.size(), 1u);
  EXPECT_EQ(player->jumps[0].first, 85.0f);
  EXPECT_EQ(player->jumps[0].second, Vector3(1, 2, 3));

  // Aiming at the goal lands on the goal target's current position.
  GameObject* goal = GameObject::Create("Goal");
  goal->GetTransform().SetPosition({-4, -1, 6});
  data->gameInstance->goalTarget = goal->AddComponent<GoalTarget>();
  bounceable->aimGoal = true;
  bounceable->OnCollisionEnter(DiverHit(8, &player));
  // DiverHit made a new diver and overwrote the pointer, so this list starts empty and one jump is
  // the full count.
  ASSERT_EQ(player->jumps.size(), 1u);
  EXPECT_EQ(player->jumps[0].second, Vector3(-4, -1, 6));

  // The marker is shown just while it is the aim. Refresh has to be called after a change of
  // aimGoal for that to take effect.
  bounceable->Refresh();
  EXPECT_FALSE(marker->ActiveSelf());
  bounceable->aimGoal = false;
  bounceable->Refresh();
  EXPECT_TRUE(marker->ActiveSelf());
}

TEST_F(PoolObjectsTest, BouncyPunchIsNotRestartedWhileItRuns) {
  GameObject* buoy = GameObject::Create("Buoy");
  GameObject* child = GameObject::Create("Float");
  child->GetTransform().SetParent(&buoy->GetTransform(), false);
  auto* bouncy = buoy->AddComponent<Bouncy>();
  // The punch goes to the child, so the buoy's own scale must still be one at the end.
  bouncy->bounceChild = true;
  bouncy->force = 0.5f;
  engine::TweenManager& tweens = engine::EngineTweens::Current();

  // An empty collision is enough, as the punch needs nothing from the contact.
  bouncy->OnCollisionEnter({});
  EXPECT_EQ(tweens.Find(engine::TweenQuery::ByTarget(&child->GetTransform())).size(), 1u);
  // 0.2 s in, the punch is under way and the scale is off its rest value.
  Step(10, 0.02);
  const Vector3 midway = child->GetTransform().LocalScale();
  EXPECT_NE(midway, Vector3::one);
  bouncy->OnCollisionEnter({});
  // No step lies between the two readings, so they can be compared exactly. A restart or a forced
  // completion would make the scale jump.
  EXPECT_EQ(child->GetTransform().LocalScale(), midway);  // no restart, no completion
  EXPECT_EQ(tweens.Find(engine::TweenQuery::ByTarget(&child->GetTransform())).size(), 1u);
  // That makes 0.6 s since the first hit, time enough for the punch to end at the rest scale.
  Step(20, 0.02);
  EXPECT_EQ(child->GetTransform().LocalScale(), Vector3::one);
  EXPECT_EQ(buoy->GetTransform().LocalScale(), Vector3::one);

  // A new hit after the end punches again; destroying it completes the punch.
  bouncy->OnCollisionEnter({});
  Step(5, 0.02);
  // Destroyed 0.1 s into the punch. A tween left running would go on writing to a transform that
  // no longer exists.
  engine::Behaviour::Destroy(buoy);
  Step();
  EXPECT_TRUE(tweens.Find(engine::TweenQuery::All()).empty());

  // One still punching when the engine context ends tears down cleanly.
  GameObject::Create("Spare")->AddComponent<Bouncy>()->OnCollisionEnter({});
  Step();
}

TEST_F(PoolObjectsTest, PositionOffsetScrollsOnRealTimeInPauses) {
  GameObject* surface = GameObject::Create("Surface");
  auto* renderer = surface->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(engine::Object::Create<engine::Material>(engine::Shader::Find("Engine/Standard"), "WaterMat"));
  surface->AddComponent<PositionOffset>()->speed = 0.5f;
  // Game time stands still, so a scroll based on it would leave the offset at 0.
  engine::Time::Current().SetTimeScale(0.0);
  Step(100, 0.02);
  const float seconds = static_cast<float>(engine::Time::Current().RealtimeSinceStartup());
  // Guards the next check, which would pass without any scrolling if the clock had not moved.
  EXPECT_GT(seconds, 1.9f);
  // The offset is the negative real time multiplied by the speed: 2 s at 0.5 give about -1. The
  // tolerance of 0.02 equals 0.04 s, or two steps of lag.
  EXPECT_NEAR(renderer->GetMaterial()->GetMainTextureOffset().x, -seconds * 0.5f, 0.02f);
  EXPECT_EQ(renderer->GetMaterial()->GetMainTextureOffset().y, 0.0f);
}

}  // namespace
}  // namespace vesk::testing
