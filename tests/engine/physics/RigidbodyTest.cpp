/*
 * Checks how bodies move under velocity, forces, drag and gravity, and how their pose stays in
 * line with the transform hierarchy. Many tests set up a body, step a known number of times and
 * compare with a value worked out from kStep. The rest switch a body between states, such as
 * kinematic, frozen, inactive or destroyed, or move transforms from outside, and check that
 * velocity and pose come through as expected. Loops that build a body per case destroy it at once,
 * so cases do not collide.
 */
#include <cmath>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, BallisticLaunchLandsNearTheAnalyticPoint) {
  // 45 degrees, range 10 m under 9.81 m/s²: the flight of about 1.43 s
  // crosses the launch height again 10 m away.
  Rigidbody* body = Ball("diver", Vector3(0, 5, 0));
  // From range = v² / g at 45 degrees: v = sqrt(98.1), about 9.9 m/s, or about 7 m/s each up and
  // along z.
  const float speed = std::sqrt(10.0f * 9.81f);
  body->SetVelocity(Vector3(0, speed, speed) * std::sqrt(0.5f));
  Vector3 previous = body->Position();
  // Negative means not landed yet. If the body never comes down, the value stays at -1 and the
  // final check fails.
  float landing = -1.0f;
  for (int i = 0; i < 200 && landing < 0.0f; ++i) {
    Step();
    const Vector3 now = body->GetTransform().Position();
    if (now.y < 5.0f && i > 0) {
      // Interpolates between the two poses around y = 5, since a step covers about 0.14 m. Going
      // from y 5.06 to 4.92, the crossing lies 0.06 / 0.14, or 43 %, of the way along z.
      landing = previous.z + (now.z - previous.z) * (previous.y - 5.0f) / (previous.y - now.y);
    }
    previous = now;
  }
  EXPECT_NEAR(landing, 10.0f, 0.25f);
}

TEST_F(RigidbodyTest, ForceModesApplyMassWhereTheModeSays) {
  struct Case {
    ForceMode mode;
    float mass;
    bool overTheStep;
    bool dividedByMass;
  };
  const Case cases[] = {
      {ForceMode::Force, 2.0f, true, true},          {ForceMode::Force, 0.5f, true, true},
      {ForceMode::Acceleration, 2.0f, true, false},  {ForceMode::Acceleration, 0.5f, true, false},
      {ForceMode::Impulse, 4.0f, false, true},       {ForceMode::Impulse, 1.0f, false, true},
      {ForceMode::VelocityChange, 4.0f, false, false}, {ForceMode::VelocityChange, 0.25f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Rigidbody* body = Ball("body", Vector3(0, 0, 0), 0.5f, false);
    body->SetMass(c.mass);
    // Lets the body take part in a step before the push, so the force meets a body that is already
    // simulated with its new mass.
    Step();
    body->AddForce(Vector3(3, 0, 0), c.mode);
    Step();
    // A push of 3 gives 3 * 0.02 / 2 = 0.03 as Force on mass 2, 0.06 as Acceleration, 3 / 4 = 0.75
    // as Impulse on mass 4, and 3 as VelocityChange.
    float expected = 3.0f * (c.overTheStep ? kStep : 1.0f) / (c.dividedByMass ? c.mass : 1.0f);
    EXPECT_NEAR(body->Velocity().x, expected, 1e-4f);
    Object::DestroyImmediate(&body->GetGameObject());
  }
}

TEST_F(RigidbodyTest, AccelerationTorqueIgnoresMass) {
  for (float mass : {0.5f, 8.0f}) {
    Rigidbody* body = Ball("spinner", Vector3::zero, 0.5f, false);
    body->SetMass(mass);
    // Removes the damping that would otherwise pull the spin below 10 * 0.02 = 0.2.
    body->SetAngularDrag(0.0f);
    Step();
    body->AddTorque(Vector3(0, 10, 0), ForceMode::Acceleration);
    Step();
    EXPECT_NEAR(body->AngularVelocity().y, 10.0f * kStep, 1e-3f) << mass;
    Object::DestroyImmediate(&body->GetGameObject());
  }
}

TEST_F(RigidbodyTest, DragScalesVelocityEachStep) {
  Rigidbody* body = Ball("body", Vector3::zero, 0.5f, false);
  body->SetDrag(1.0f);
  body->SetVelocity(Vector3(10, 0, 0));
  Step(10);
  // Each step multiplies the velocity by 1 - drag * kStep = 0.98, so ten steps leave 10 * 0.98^10,
  // about 8.17. Exponential decay would give 8.19 and fail the tolerance.
  EXPECT_NEAR(body->Velocity().x, 10.0f * std::pow(1.0f - kStep, 10.0f), 1e-3f);
}

TEST_F(RigidbodyTest, GravityFollowsTheBodySwitchAndTheGlobalSetting) {
  Rigidbody* body = Ball("body", Vector3::zero);
  // Switched off before the first step, so the body has no speed when the new gravity starts and
  // ends at exactly -0.2.
  body->SetUseGravity(false);
  Step(5);
  EXPECT_FLOAT_EQ(body->Position().y, 0.0f);
  body->SetUseGravity(true);
  Physics::SetGravity(Vector3(0, -2, 0));
  Step(5);
  EXPECT_NEAR(body->Velocity().y, -2.0f * 5 * kStep, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicSwitchKeepsTheBodyInTheWorld) {
  Rigidbody* body = Ball("body", Vector3(0, 10, 0));
  Step(5);
  body->SetIsKinematic(true);
  Step(5);
  // Read only after some kinematic steps, so the check is that the body holds still, not where the
  // switch caught it.
  const float held = body->Position().y;
  Step(5);
  EXPECT_FLOAT_EQ(body->Position().y, held);
  EXPECT_TRUE(body->IsSimulated());
  // A kinematic body follows its transform, and queries see it there.
  body->GetTransform().SetPosition(Vector3(3, 4, 0));
  Step();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(3, 10, 0), Vector3::down, &hit));
  EXPECT_EQ(hit.rigidbody, body);
  EXPECT_NEAR(hit.point.y, 4.5f, 1e-3f);
  // Back to dynamic: it falls again, from rest.
  body->SetIsKinematic(false);
  Step(10);
  EXPECT_TRUE(body->IsSimulated());
  // Ten steps of gravity give -1.962. The speed from the fall before the switch would add to that
  // if it had been kept.
  EXPECT_NEAR(body->Velocity().y, -9.81f * 10 * kStep, 1e-3f);
  EXPECT_LT(body->Position().y, 4.0f);
}

TEST_F(RigidbodyTest, FrozenRotationIgnoresTorqueButNotExplicitWrites) {
  Rigidbody* body = Ball("body", Vector3::zero, 0.5f, false);
  body->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
  Step();
  // Pushes all three axes alike, so a difference in the result can come only from the constraints.
  body->AddTorque(Vector3(5, 5, 5), ForceMode::VelocityChange);
  Step(5);
  const Vector3 spin = body->AngularVelocity();
  EXPECT_FLOAT_EQ(spin.x, 0.0f);
  EXPECT_FLOAT_EQ(spin.z, 0.0f);
  EXPECT_GT(spin.y, 1.0f);
  // Stops the spin about y, which would otherwise turn the body away from the pose written next.
  body->SetAngularVelocity(Vector3::zero);
  const Quaternion turned = Quaternion::Euler(30, 0, 0);
  // The turn is about x, a frozen axis. Constraints hold back the simulation, not a pose set by
  // hand.
  body->SetRotation(turned);
  Step();
  EXPECT_GT(Quaternion::Dot(body->GetTransform().Rotation(), turned), 0.9999f);
}

TEST_F(RigidbodyTest, PoseWritesKeepTheVelocity) {
  Rigidbody* body = Ball("body", Vector3::zero, 0.5f, false);
  body->SetVelocity(Vector3(1, 0, 0));
  Step();
  body->SetPosition(Vector3(0, 3, 0));
  EXPECT_FLOAT_EQ(body->GetTransform().Position().y, 3.0f);
  Step();
  // The write put x back to 0, so one more step gives 0.02 and not 0.04.
  EXPECT_NEAR(body->Position().x, kStep, 1e-5f);
  EXPECT_NEAR(body->Position().y, 3.0f, 1e-5f);
  EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-5f);
  // A turn right after a transform move keeps the move.
  body->GetTransform().SetPosition(Vector3(5, 0, 0));
  // Must not write the body's older position back over the transform's new one. One step on from x
  // = 5 then gives 5.02.
  body->SetRotation(Quaternion::Euler(0, 45, 0));
  Step();
  EXPECT_NEAR(body->Position().x, 5.0f + kStep, 1e-4f);
}

TEST_F(RigidbodyTest, DestroyedBodyStopsCountingByTheNextStep) {
  Rigidbody* body = Ball("body", Vector3(0, 10, 0));
  Step(3);
  // Destroys just the component, so the object and its collider live on. The body pointer is not
  // used after this.
  Object::Destroy(body);
  Step();  // the destroy lands at the end of this frame
  const float y = GameObject::Find("body")->GetTransform().Position().y;
  Step(5);
  GameObject* object = GameObject::Find("body");
  EXPECT_FLOAT_EQ(object->GetTransform().Position().y, y);
  // Its collider stays, static.
  RaycastHit hit;
  // The object was at about y = 10 when its body went, so a ray from 20 still meets it.
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 20, 0), Vector3::down, &hit));
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.collider->AttachedRigidbody(), nullptr);
}

TEST_F(RigidbodyTest, DeactivatedObjectLeavesAndRejoinsTheWorld) {
  Rigidbody* body = Ball("body", Vector3(0, 10, 0));
  Step();
  body->GetGameObject().SetActive(false);
  Step(5);
  // The body pointer stays valid, because deactivating takes it out of the simulation without
  // destroying it.
  EXPECT_FALSE(body->IsSimulated());
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 20, 0), Vector3::down));
  body->GetGameObject().SetActive(true);
  Step();
  EXPECT_TRUE(body->IsSimulated());
  EXPECT_TRUE(Physics::Raycast(Vector3(0, 20, 0), Vector3::down));
}

TEST_F(RigidbodyTest, MovingAParentTeleportsTheBodiesBelowIt) {
  GameObject* rig = Object("rig", Vector3::zero);
  GameObject* child = Object("child", Vector3(1, 0, 0), rig);
  child->AddComponent<SphereCollider>();
  auto* body = child->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity(Vector3(0, 0, 1));
  Step();
  rig->GetTransform().SetPosition(Vector3(10, 0, 0));
  Step();
  // The child keeps its offset of 1 from the rig, so moving the rig to 10 carries the body to 11.
  // Its own motion goes on as well: two steps along z make 0.04.
  EXPECT_NEAR(body->Position().x, 11.0f, 1e-4f);
  EXPECT_NEAR(body->Position().z, 2 * kStep, 1e-4f);
  EXPECT_NEAR(body->Velocity().z, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, NestedBodiesAreWrittenBackParentsFirst) {
  // The child is made first, so a write-back in creation order would move
  // it with its parent after it was placed.
  GameObject* parent = Object("parent", Vector3::zero);
  GameObject* child = Object("child", Vector3(0, 2, 0), parent);
  child->AddComponent<SphereCollider>();
  // This body is added before the parent's, and that is the creation order the test depends on.
  auto* childBody = child->AddComponent<Rigidbody>();
  parent->AddComponent<SphereCollider>();
  auto* parentBody = parent->AddComponent<Rigidbody>();
  for (Rigidbody* b : {childBody, parentBody}) b->SetUseGravity(false);
  parentBody->SetVelocity(Vector3(1, 0, 0));
  childBody->SetVelocity(Vector3(0, 0, 1));
  Step(10);
  EXPECT_NEAR(parent->GetTransform().Position().x, 10 * kStep, 1e-4f);
  const Vector3 c = child->GetTransform().Position();
  // The parent moves 0.2 along x, but the child's body has no speed that way and must keep its
  // world x. Written before its parent, it would be dragged along to 0.2.
  EXPECT_NEAR(c.x, 0.0f, 1e-4f);
  EXPECT_NEAR(c.y, 2.0f, 1e-4f);
  EXPECT_NEAR(c.z, 10 * kStep, 1e-4f);
}

TEST_F(RigidbodyTest, CentreOfMassComesFromCollidersUntilSet) {
  GameObject* object = Object("body", Vector3::zero);
  auto* box = object->AddComponent<BoxCollider>();
  box->SetCenter(Vector3(0, 1, 0));
  auto* body = object->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  Step();
  // Nothing is set yet, so the value follows the box, whose centre is 1 above the object's origin.
  EXPECT_NEAR(body->CenterOfMass().y, 1.0f, 1e-5f);
  body->SetCenterOfMass(Vector3(0, -0.5f, 0));
  Step();
  EXPECT_NEAR(body->WorldCenterOfMass().y, -0.5f, 1e-5f);
  // Moving the centre of mass must not move the object itself.
  EXPECT_NEAR(body->Position().y, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::testing
