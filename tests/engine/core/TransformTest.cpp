/*
 * Checks the pose arithmetic and hierarchy rules of Transform by building small object trees and
 * comparing world and local values after writes. Poses are compared with a small tolerance because
 * they pass through quaternions and scaling. Order matters in these tests: parenting rewrites a
 * child's local values by default, so local setup comes after it, and a listener must be attached
 * before the changes it is to count.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::testing {
namespace {

class Transforms : public EngineFixture {
 protected:
  // Parenting goes through SetParent with its default of keeping the world pose, so under a moved
  // or scaled parent the new transform does not start with identity local values. A null parent
  // leaves it a root.
  Transform& Make(const char* name, Transform* parent = nullptr) {
    Transform& transform = GameObject::Create(name)->GetTransform();
    if (parent) transform.SetParent(parent);
    return transform;
  }
};

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(Transforms, RotationsTurnTheLeftHandedWayAndEulerAppliesZThenXThenY) {
  Transform& t = Make("t");
  t.SetEulerAngles(Vector3(0, 90, 0));
  ExpectNear(t.Forward(), Vector3(1, 0, 0), "+90 about y turns +z toward +x");
  t.SetEulerAngles(Vector3(90, 0, 0));
  ExpectNear(t.Forward(), Vector3(0, -1, 0), "+90 about x tips forward down");
  // Euler(x, y, z) = yaw after pitch after roll.
  t.SetEulerAngles(Vector3(30, 60, 45));
  // The rightmost factor acts first: roll 45 about z, then pitch 30 about x, then yaw 60 about y.
  // Swapping factors gives a different rotation.
  const Quaternion composed = Quaternion::AngleAxis(60, Vector3::up) * Quaternion::AngleAxis(30, Vector3::right) *
                              Quaternion::AngleAxis(45, Vector3::forward);
  ExpectNear(t.Forward(), composed * Vector3::forward, "forward");
  ExpectNear(t.Up(), composed * Vector3::up, "up");
  ExpectNear(t.EulerAngles(), Vector3(30, 60, 45), "angles read back");
  // The position comes first because LookAt aims from it: the direction here is (4, 1, 1) - (1, 1,
  // 1) = (3, 0, 0), so forward becomes +x.
  t.SetPosition(Vector3(1, 1, 1));
  t.LookAt(Vector3(4, 1, 1));
  ExpectNear(t.Forward(), Vector3(1, 0, 0), "LookAt points +z at the target");
  ExpectNear(t.Up(), Vector3(0, 1, 0), "and keeps +y up");

  Transform& spun = Make("spun");
  spun.Rotate(Vector3(0, 90, 0));
  spun.Rotate(Vector3(90, 0, 0));  // about its own (turned) x axis
  ExpectNear(spun.Forward(), Vector3(0, -1, 0), "self-space turn");
  Transform& world = Make("world");
  // Pitch then world yaw ends in the same rotation as the self-space yaw then pitch above, since a
  // self-space turn multiplies on the right and a world-space turn on the left. Up goes from +y to
  // +z by the pitch, then to +x by the yaw.
  world.Rotate(Vector3(90, 0, 0));
  world.Rotate(Vector3(0, 90, 0), Space::World);
  ExpectNear(world.Forward(), Vector3(0, -1, 0), "world-space yaw leaves a down-facing forward");
  ExpectNear(world.Up(), Vector3(1, 0, 0), "and swings its up to +x");
}

TEST_F(Transforms, WorldPoseComposesThroughParentsAndInvertsBack) {
  Transform& parent = Make("parent");
  parent.SetLocalPosition(Vector3(10, 0, 0));
  parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));
  parent.SetLocalScale(Vector3(2, 2, 2));
  Transform& child = Make("child", &parent);
  // Set after parenting, which would otherwise overwrite it. The world position follows as (0, 0,
  // 1), scaled to (0, 0, 2), turned to (2, 0, 0), moved to (12, 0, 0).
  child.SetLocalPosition(Vector3(0, 0, 1));
  ExpectNear(child.Position(), Vector3(12, 0, 0), "scaled, turned, moved");
  ExpectNear(parent.TransformPoint(Vector3(0, 1, 1)), Vector3(12, 2, 0), "TransformPoint");
  ExpectNear(parent.InverseTransformPoint(Vector3(12, 2, 0)), Vector3(0, 1, 1), "InverseTransformPoint");
  ExpectNear(parent.TransformDirection(Vector3::forward), Vector3(1, 0, 0), "direction: rotation only");
  ExpectNear(parent.InverseTransformDirection(Vector3(1, 0, 0)), Vector3::forward, "inverse direction");
  ExpectNear(parent.TransformVector(Vector3::forward), Vector3(2, 0, 0), "vector: rotation and scale");
  ExpectNear(parent.InverseTransformVector(Vector3(2, 0, 0)), Vector3::forward, "inverse vector");
  ExpectNear(parent.LocalToWorldMatrix().MultiplyPoint3x4(Vector3(0, 1, 1)), Vector3(12, 2, 0), "matrix");
  // The inverse path: (10, 4, 0) minus the parent's position is (0, 4, 0), the yaw leaves it
  // alone, and dividing by scale 2 gives (0, 2, 0).
  child.SetPosition(Vector3(10, 4, 0));
  ExpectNear(child.LocalPosition(), Vector3(0, 2, 0), "world writes become local values");
}

TEST_F(Transforms, SetParentKeepsTheWorldPoseOrTheLocalValues) {
  Transform& parent = Make("parent");
  parent.SetPosition(Vector3(5, 0, 0));
  parent.SetRotation(Quaternion::Euler(0, 90, 0));
  Transform& kept = Make("kept");
  kept.SetPosition(Vector3(1, 2, 3));
  kept.SetParent(&parent);
  ExpectNear(kept.Position(), Vector3(1, 2, 3), "world kept");
  Transform& local = Make("local");
  local.SetLocalPosition(Vector3(1, 0, 0));
  // With false the local values stay and the world pose changes: the parent's yaw turns (1, 0, 0)
  // into (0, 0, -1), and adding (5, 0, 0) gives (5, 0, -1).
  local.SetParent(&parent, false);
  EXPECT_EQ(local.LocalPosition(), Vector3(1, 0, 0));
  ExpectNear(local.Position(), Vector3(5, 0, -1), "local kept");

  Transform& grandchild = Make("grandchild", &kept);
  // The chain is parent, kept, grandchild, so this would close a loop and leave no root. The call
  // is refused with a logged error and the hierarchy stays as it was.
  parent.SetParent(&grandchild);
  EXPECT_EQ(parent.Parent(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "A transform cannot become a child of itself or of its own children"));
  EXPECT_EQ(&grandchild.Root(), &parent);
}

TEST_F(Transforms, SiblingIndexIsClampedAndChildrenKeepTheirOrder) {
  Transform& parent = Make("parent");
  Transform& a = Make("a", &parent);
  Transform& b = Make("b", &parent);
  Transform& c = Make("c", &parent);
  auto order = [&] {
    Lines names;
    for (Transform* child : parent.Children()) names.push_back(child->GetGameObject().Name());
    return names;
  };
  EXPECT_EQ(order(), (Lines{"a", "b", "c"}));
  // Indices below the range clamp to 0 and those above it to the last slot, here 2, while the
  // siblings not being moved keep their relative order.
  c.SetSiblingIndex(-5);
  EXPECT_EQ(order(), (Lines{"c", "a", "b"}));
  c.SetSiblingIndex(99);
  EXPECT_EQ(order(), (Lines{"a", "b", "c"}));
  b.SetAsFirstSibling();
  EXPECT_EQ(order(), (Lines{"b", "a", "c"}));
  EXPECT_EQ(a.GetSiblingIndex(), 1);
  EXPECT_EQ(parent.Find("c"), &c);
}

// Counts callbacks instead of recording them, so a change that notified twice would show up as a
// wrong total.
class ChildWatcher : public Behaviour {
 public:
  int changes = 0;

 protected:
  void OnChildrenChanged() override { ++changes; }
};

TEST_F(Transforms, TheParentHearsAboutChildrenAddedRemovedAndReordered) {
  Transform& parent = Make("parent");
  auto* watcher = parent.GetGameObject().AddComponent<ChildWatcher>();
  Transform& a = Make("a", &parent);
  Make("b", &parent);
  a.SetAsLastSibling();
  a.SetParent(nullptr);
  // Four notifications: a added, b added, a moved behind b, a detached. The reorder counts because
  // a was really first before it.
  EXPECT_EQ(watcher->changes, 4);
  // With a gone, child 0 is b. Immediate destruction notifies the parent within the call, so no
  // frame step is needed before checking.
  Object::DestroyImmediate(&parent.GetChild(0)->GetGameObject());
  EXPECT_EQ(watcher->changes, 5);
}

}  // namespace
}  // namespace engine::testing
