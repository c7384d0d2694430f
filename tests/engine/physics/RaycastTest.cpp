/*
 * Checks which collider a ray reports and what the hit data holds. Rays are cast at small scenes
 * without stepping first, so colliders must be visible to queries as soon as they are made or
 * changed. Layer masks, trigger handling and maximum distance each narrow the candidates, and the
 * nearest one left is the hit.
 */
#include "engine/core/Object.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

using RaycastTest = PhysicsTest;

TEST_F(RaycastTest, MaskTriggerOptionAndDistanceChooseTheHit) {
  // From the top down: a trigger (layer 0) at y 6, a box (layer 8) at y 4,
  // the ground (layer 0) at y 0.
  BoxCollider* zone = Box("zone", Vector3(0, 6, 0), Vector3::one);
  zone->SetIsTrigger(true);
  Box("crate", Vector3(0, 4, 0), Vector3::one)->GetGameObject().SetLayer(8);
  Box("ground", Vector3(0, 0, 0), Vector3(10, 1, 10));
  struct Case {
    const char* name;
    std::uint32_t mask;
    QueryTriggerInteraction triggers;
    bool globalTriggers;
    float maxDistance;
    const char* expected;
  };
  // The global flag counts only under UseGlobal, so the Collide and Ignore rows include values
  // that would give the opposite result if it were read. In "too short" the ray reaches from y =
  // 10 down to 6, while the crate's top at 4.5 needs 5.5.
  const Case cases[] = {
      {"everything", Physics::kAllLayers, QueryTriggerInteraction::Collide, false, 100, "zone"},
      {"triggers ignored", Physics::kAllLayers, QueryTriggerInteraction::Ignore, true, 100, "crate"},
      {"global setting off", Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, false, 100, "crate"},
      {"global setting on", Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, true, 100, "zone"},
      {"layer 8 masked out", ~(1u << 8), QueryTriggerInteraction::Ignore, true, 100, "ground"},
      {"only layer 8", 1u << 8, QueryTriggerInteraction::Collide, true, 100, "crate"},
      {"too short", Physics::kAllLayers, QueryTriggerInteraction::Ignore, true, 4.0f, nullptr},
      {"nothing in the mask", 1u << 20, QueryTriggerInteraction::Collide, true, 100, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Physics::SetQueriesHitTriggers(c.globalTriggers);
    RaycastHit hit;
    const bool found = Physics::Raycast(Vector3(0, 10, 0), Vector3::down, &hit, c.maxDistance, c.mask, c.triggers);
    EXPECT_EQ(found, c.expected != nullptr);
    // The check above does not stop the test, so a wrong result must not lead to reading an unset
    // hit or comparing with a null name.
    if (found && c.expected) {
      EXPECT_EQ(hit.collider->GetGameObject().Name(), c.expected);
    }
  }
}

TEST_F(RaycastTest, HitDataDescribesThePoint) {
  Rigidbody* ball = Ball("ball", Vector3(2, 0, 0), 1.0f, false);
  RaycastHit hit;
  // The direction has length 3, yet the distance is in world units: from x = -5 to the sphere's
  // near side at 2 - 1 = 1 is 6, not 2.
  ASSERT_TRUE(Physics::Raycast(Vector3(-5, 0, 0), Vector3(3, 0, 0), &hit));
  EXPECT_NEAR(hit.point.x, 1.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);
  EXPECT_EQ(hit.rigidbody, ball);
  EXPECT_EQ(hit.transform, &ball->GetTransform());
  // A zero direction gives no ray, so it reports no hit.
  EXPECT_FALSE(Physics::Raycast(Vector3(-5, 0, 0), Vector3::zero, &hit));
}

TEST_F(RaycastTest, MaskTestsEachColliderOfACompound) {
  GameObject* body = Object("body", Vector3::zero);
  body->AddComponent<Rigidbody>()->SetUseGravity(false);
  Box("upper", Vector3(0, 2, 0), Vector3::one, body)->GetGameObject().SetLayer(8);
  Box("lower", Vector3(0, 0, 0), Vector3::one, body);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down, &hit));
  EXPECT_EQ(hit.collider->GetGameObject().Name(), "upper");
  // The mask goes by the layer of the collider's own object, not the body's. With layer 8 left
  // out, the ray passes the upper box and goes on to the lower one of the same body, whose top is
  // at 0.5.
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down, &hit, 100, ~(1u << 8)));
  EXPECT_EQ(hit.collider->GetGameObject().Name(), "lower");
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
}

TEST_F(RaycastTest, BodiesWithoutCollisionDetectionAreInvisible) {
  Rigidbody* ball = Ball("ball", Vector3::zero, 0.5f, false);
  // Takes effect for queries at once, in both directions, with no step in between.
  ball->SetDetectCollisions(false);
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down));
  ball->SetDetectCollisions(true);
  EXPECT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down));
}

}  // namespace
}  // namespace engine::testing
