/*
 * Runs character joints in a simulated scene and checks that they limit rotation, hold bodies
 * together, and switch collisions between the joined bodies. Each test builds its objects through
 * the fixture, advances the physics with Step, and then reads poses or recorded events. Rotation
 * is measured by splitting off the part about a single axis, so that a limit can be compared with
 * one angle.
 */
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/CharacterJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

using CharacterJointTest = PhysicsTest;

// The angle (degrees) of `rotation` about `axis`, from its swing-twist split.
float TwistAbout(const Quaternion& rotation, const Vector3& axis) {
  // The vector part of a quaternion is the axis times the sine of half the angle. Its projection
  // onto a unit axis, together with w, is the twist. For 30 degrees about the axis the sine is
  // 0.259 and w is 0.966; atan2 gives 15 degrees, doubled to 30.
  const Vector3 v(rotation.x, rotation.y, rotation.z);
  const Vector3 p = axis * Vector3::Dot(v, axis);
  Quaternion twist = Quaternion::Normalize(Quaternion(p.x, p.y, p.z, rotation.w));
  return 2.0f * std::atan2(Vector3::Dot(Vector3(twist.x, twist.y, twist.z), axis), twist.w) * 57.29578f;
}

TEST_F(CharacterJointTest, SpinIsHeldAtEachLimit) {
  // A limb hanging from the world; a hard spin about each joint axis stops
  // at that axis's limit.
  struct Case {
    const char* name;
    Vector3 spin;
    Vector3 axis;
    float limit;
  };
  // The four limits all differ, so a limit applied to the wrong axis or the wrong twist direction
  // fails its row.
  const Case cases[] = {
      {"twist down", Vector3(-20, 0, 0), Vector3::right, 10.0f},
      {"twist up", Vector3(20, 0, 0), Vector3::right, 30.0f},
      {"swing 1", Vector3(0, 20, 0), Vector3::up, 25.0f},
      {"swing 2", Vector3(0, 0, -20), Vector3::forward, 15.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* limb = Object("limb", Vector3::zero);
    limb->AddComponent<BoxCollider>()->SetSize(Vector3(0.2f, 1, 0.2f));
    auto* body = limb->AddComponent<Rigidbody>();
    // Without gravity and angular drag, only the added torque and the joint act on the limb.
    body->SetUseGravity(false);
    body->SetAngularDrag(0.0f);
    auto* joint = limb->AddComponent<CharacterJoint>();
    joint->SetAnchor(Vector3(0, 0.5f, 0));
    joint->SetLowTwistLimit({-10.0f});
    joint->SetHighTwistLimit({30.0f});
    joint->SetSwing1Limit({25.0f});
    joint->SetSwing2Limit({15.0f});
    Step();
    ASSERT_TRUE(joint->IsConnected());
    // A steady push past the limit: the joint holds the body at it.
    float largest = 0.0f;
    for (int i = 0; i < 80; ++i) {
      // The torque is added again before each step because a force acts for one step only.
      // Acceleration mode leaves out the inertia, so the thin box responds alike about its
      // different axes.
      body->AddTorque(c.spin, ForceMode::Acceleration);
      Step();
      // The first 30 steps give the limb time to reach its limit. The absolute value is needed
      // because two of the spins are negative.
      if (i >= 30) largest = std::max(largest, std::fabs(TwistAbout(body->Rotation(), c.axis)));
    }
    EXPECT_GT(largest, c.limit - 2.0f);
    EXPECT_LT(largest, c.limit + 2.0f);
    // The anchor stays where it was.
    const Vector3 anchor = body->Position() + body->Rotation() * Vector3(0, 0.5f, 0);
    EXPECT_NEAR((anchor - Vector3(0, 0.5f, 0)).magnitude(), 0.0f, 0.02f);
    // The limb is removed at once, so that it does not overlap the one the next case creates at
    // the same place.
    Object::DestroyImmediate(limb);
  }
}

TEST_F(CharacterJointTest, ConnectedBodiesHangTogether) {
  GameObject* upper = Object("upper", Vector3(0, 5, 0));
  upper->AddComponent<CapsuleCollider>();
  auto* upperBody = upper->AddComponent<Rigidbody>();
  upperBody->SetIsKinematic(true);
  GameObject* lower = Object("lower", Vector3(0, 3, 0));
  lower->AddComponent<CapsuleCollider>();
  auto* lowerBody = lower->AddComponent<Rigidbody>();
  auto* joint = lower->AddComponent<CharacterJoint>();
  joint->SetConnectedBody(upperBody);
  joint->SetAnchor(Vector3(0, 1, 0));
  Step(50);
  // Gravity still pulls on the lower body, so staying at 3 shows that the joint carries it.
  EXPECT_NEAR(lowerBody->Position().y, 3.0f, 0.05f);
  // Moving the kinematic parent body drags the limb along.
  upper->GetTransform().SetPosition(Vector3(0, 5, 0.5f));
  Step(50);
  // The anchor is compared, not the body centre, because the limb may still swing about it. It
  // starts at y = 3 + 1 = 4 and must follow the parent's 0.5 move in z.
  EXPECT_NEAR((lowerBody->Position() + lowerBody->Rotation() * Vector3(0, 1, 0) - Vector3(0, 4, 0.5f)).magnitude(),
              0.0f, 0.05f);
}

TEST_F(CharacterJointTest, CollisionBetweenJoinedBodiesFollowsTheSwitch) {
  // Two overlapping boxes joined at their centres: they touch only while
  // the joint allows it.
  Rigidbody* bodies[2];
  for (int i = 0; i < 2; ++i) {
    GameObject* part = &Box(i == 0 ? "a" : "b", Vector3(0.5f * i, 0, 0), Vector3::one)->GetGameObject();
    bodies[i] = part->AddComponent<Rigidbody>();
    bodies[i]->SetUseGravity(false);
  }
  // The kinematic box stays put, so only the second one can be pushed.
  bodies[0]->SetIsKinematic(true);
  auto* joint = bodies[1]->GetGameObject().AddComponent<CharacterJoint>();
  joint->SetConnectedBody(bodies[0]);
  EventRecorder* events = Recorder(bodies[1]->GetGameObject());
  Step(5);
  // The boxes overlap by half their width from the start, so no event means that the joint
  // suppresses the contact by default.
  EXPECT_EQ(events->Count("CollisionEnter"), 0);
  joint->SetEnableCollision(true);
  Step(2);
  EXPECT_EQ(events->Count("CollisionEnter"), 1);
  joint->SetEnableCollision(false);
  Step(2);
  EXPECT_EQ(events->Count("CollisionExit"), 1);
}

TEST_F(CharacterJointTest, JointWithoutABodyWarns) {
  // The capture is created before the joint, so a warning logged while adding the component is
  // caught as well.
  LogCapture log;
  Object("loose", Vector3::zero)->AddComponent<CharacterJoint>();
  Step();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "CharacterJoint needs a Rigidbody on its object"));
}

}  // namespace
}  // namespace engine::testing
