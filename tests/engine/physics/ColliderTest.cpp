/*
 * Checks that box, sphere, capsule and mesh colliders report the right bounds and closest points,
 * and that changes to shape, scale, parent or enabled state reach the physics world. The tests
 * build objects with the fixture's helpers, change a collider, and read the result back through
 * rays, bounds, attached bodies or resting heights. Some changes are queried at once with no step
 * between, while attachment and compound changes are read after a step. Expected heights come from
 * adding a half size to a centre.
 */
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/MeshCollider.h"
#include "engine/rendering/Mesh.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

using ColliderTest = PhysicsTest;

// Compares each axis on its own with a non-fatal check, so one failure still shows all the axes
// that are off.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(ColliderTest, BoundsAndClosestPointFollowShapeScaleAndPose) {
  GameObject* boxObject = Object("box", Vector3(1, 2, 3));
  boxObject->GetTransform().SetLocalScale(Vector3(2, 1, 1));
  boxObject->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
  auto* box = boxObject->AddComponent<BoxCollider>();
  box->SetSize(Vector3(1, 2, 3));
  box->SetCenter(Vector3(0, 1, 0));
  // Scaled size (2, 2, 3), turned a quarter about y: x and z swap.
  ExpectNear(box->GetBounds().center, Vector3(1, 3, 3));
  ExpectNear(box->GetBounds().extents, Vector3(1.5f, 1, 1));
  ExpectNear(box->ClosestPoint(Vector3(10, 3, 3)), Vector3(2.5f, 3, 3));
  // A point inside the box is its own closest point; it is not pushed out to the surface.
  ExpectNear(box->ClosestPoint(Vector3(1.2f, 3.1f, 3)), Vector3(1.2f, 3.1f, 3));

  auto* sphere = Object("sphere", Vector3(0, 0, 0))->AddComponent<SphereCollider>();
  sphere->SetRadius(2);
  ExpectNear(sphere->GetBounds().extents, Vector3(2, 2, 2));
  ExpectNear(sphere->ClosestPoint(Vector3(0, 10, 0)), Vector3(0, 2, 0));

  auto* capsule = Object("capsule", Vector3(0, 0, 0))->AddComponent<CapsuleCollider>();
  // Direction 2 lays the capsule along z. The height includes both round ends, so z reaches 4 / 2
  // = 2.
  capsule->SetDirection(2);
  capsule->SetHeight(4);
  ExpectNear(capsule->GetBounds().extents, Vector3(0.5f, 0.5f, 2));
  ExpectNear(capsule->ClosestPoint(Vector3(0, 0, 10)), Vector3(0, 0, 2));
  // With radius 0.5 the straight part runs to z = 2 - 0.5 = 1.5, so for z = 1 the nearest point
  // lies straight out to the side at x = 0.5.
  ExpectNear(capsule->ClosestPoint(Vector3(3, 0, 1)), Vector3(0.5f, 0, 1));
}

TEST_F(ColliderTest, CapsuleHeightChangeTakesEffectEveryStep) {
  GameObject* diver = Object("diver", Vector3::zero);
  auto* capsule = diver->AddComponent<CapsuleCollider>();
  auto* body = diver->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  // Shrinks and then grows, so a stale shape fails either way. At 1.0 the two round ends meet in a
  // sphere of radius 0.5.
  for (float height : {2.0f, 1.5f, 1.0f, 3.0f}) {
    capsule->SetHeight(height);
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down, &hit));
    EXPECT_NEAR(hit.point.y, height / 2, 1e-3f) << height;
    EXPECT_NEAR(capsule->GetBounds().extents.y, height / 2, 1e-5f);
  }
  // And the body stands on the new height.
  Box("ground", Vector3(0, -3.5f, 0), Vector3(10, 1, 10));
  body->SetUseGravity(true);
  capsule->SetHeight(4.0f);
  Step(100);
  // The ground's top is at -3.5 + 0.5 = -3, and a capsule of height 4 has its centre 2 above that.
  EXPECT_NEAR(body->Position().y, -1.0f, 0.05f);
}

TEST_F(ColliderTest, CollidersJoinTheNearestBodyAboveAndLeaveWithIt) {
  GameObject* root = Object("root", Vector3::zero);
  auto* rootBody = root->AddComponent<Rigidbody>();
  GameObject* middle = Object("middle", Vector3(0, 1, 0), root);
  auto* middleBody = middle->AddComponent<Rigidbody>();
  auto* leaf = Box("leaf", Vector3(0, 2, 0), Vector3::one, middle);
  auto* top = root->AddComponent<SphereCollider>();
  Step();
  EXPECT_EQ(top->AttachedRigidbody(), rootBody);
  EXPECT_EQ(leaf->AttachedRigidbody(), middleBody);
  Object::Destroy(middleBody);
  // The destroy lands at the end of a frame, so the first step still has the middle body and the
  // second sees the leaf under the root's body alone.
  Step(2);
  EXPECT_EQ(leaf->AttachedRigidbody(), rootBody);
  // Reparenting moves a collider to another body.
  leaf->GetTransform().SetParent(nullptr);
  Step();
  EXPECT_EQ(leaf->AttachedRigidbody(), nullptr);
}

TEST_F(ColliderTest, DisabledColliderIsOutOfTheWorld) {
  BoxCollider* box = Box("box", Vector3::zero, Vector3::one);
  EXPECT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down));
  box->SetEnabled(false);
  // No step runs after the switch, so the query itself must already see the collider gone.
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down));
  box->SetEnabled(true);
  EXPECT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down));
}

TEST_F(ColliderTest, AssigningAMeshRebuildsTheMeshCollider) {
  Mesh* mesh = Object::Create<Mesh>("floor");
  mesh->SetVertices({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}});
  // The winding makes (b - a) x (c - a) = (0, 100, 0) for the first triangle, so the floor faces
  // up towards the ray and the ball.
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  auto* collider = Object("floor", Vector3::zero)->AddComponent<MeshCollider>();
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down));
  collider->SetSharedMesh(mesh);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(1, 5, 1), Vector3::down, &hit));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  mesh->SetVertices({{-5, 2, -5}, {-5, 2, 5}, {5, 2, 5}, {5, 2, -5}});
  // The pointer is the same as before, so the collider has to rebuild from the new vertices and
  // not skip the call as unchanged.
  collider->SetSharedMesh(mesh);
  ASSERT_TRUE(Physics::Raycast(Vector3(1, 5, 1), Vector3::down, &hit));
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
  // A ball lands on the triangles.
  Rigidbody* ball = Ball("ball", Vector3(0, 4, 0));
  Step(100);
  EXPECT_NEAR(ball->Position().y, 2.5f, 0.05f);
}

TEST_F(ColliderTest, MeshColliderOnABodyCollidesAsItsHull) {
  Box("ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
  Mesh* mesh = Object::Create<Mesh>("tetra");
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}});
  mesh->SetTriangles({0, 1, 2, 0, 1, 3, 0, 2, 3, 1, 2, 3});
  GameObject* dummy = Object("dummy", Vector3(0, 3, 0));
  dummy->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
  auto* body = dummy->AddComponent<Rigidbody>();
  Step(150);
  // The body's origin is a corner of the tetrahedron. Resting on one of the three faces through
  // that corner puts it at y = 0, and resting on the slanted face puts it at 1 / sqrt(3), about
  // 0.58, so both bounds hold however it tumbles.
  EXPECT_GT(body->Position().y, -0.1f);
  EXPECT_LT(body->Position().y, 1.0f);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(ColliderTest, ScaleChangeResizesTheShape) {
  BoxCollider* box = Box("box", Vector3::zero, Vector3::one);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down, &hit));
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  box->GetTransform().SetLocalScale(Vector3(1, 4, 1));
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down, &hit));
  // The unit box scaled by 4 has a half height of 2, seen without a step in between.
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
}

TEST_F(ColliderTest, ContinuousDetectionStopsAFastBodyAtAThinWall) {
  for (CollisionDetectionMode mode : {CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous}) {
    BoxCollider* wall = Box("wall", Vector3(0, 0, 5), Vector3(10, 10, 0.1f));
    Rigidbody* bullet = Ball("bullet", Vector3::zero, 0.1f, false);
    bullet->SetCollisionDetectionMode(mode);
    // 200 m/s covers 4 m in one step, from z = 4 to z = 8, so a discrete check never finds the
    // ball of radius 0.1 in the wall between 4.95 and 5.05.
    bullet->SetVelocity(Vector3(0, 0, 200));
    Step(5);
    if (mode == CollisionDetectionMode::Discrete) {
      EXPECT_GT(bullet->Position().z, 10.0f);
    } else {
      EXPECT_LT(bullet->Position().z, 5.0f);
    }
    // Removed at once, so the second mode does not meet the first one's wall or bullet.
    Object::DestroyImmediate(&wall->GetGameObject());
    Object::DestroyImmediate(&bullet->GetGameObject());
  }
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(ColliderTest, ChildColliderMovingUnderItsBodyMovesInTheCompound) {
  GameObject* diver = Object("diver", Vector3::zero);
  diver->AddComponent<Rigidbody>()->SetIsKinematic(true);
  Box("torso", Vector3::zero, Vector3::one, diver);
  BoxCollider* arm = Box("arm", Vector3(0, 2, 0), Vector3::one, diver);
  Step();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down, &hit));
  EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
  // The kinematic body stays at the origin, so the local position is also the world one and the
  // arm's top moves from 2.5 to 4.5.
  arm->GetTransform().SetLocalPosition(Vector3(0, 4, 0));
  Step();
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down, &hit));
  EXPECT_EQ(hit.collider, arm);
  EXPECT_NEAR(hit.point.y, 4.5f, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
