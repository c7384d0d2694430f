#pragma once
// A ball joint with limits, between the rigid body on this object and
// `connectedBody` (or the world when none): the bodies keep the anchor
// together and may turn about `axis` (twist, between the low and high twist
// limits) and swing about `swingAxis` (±swing1) and the third axis
// (±swing2). Limits are degrees; swings are held below 90. Anchor and axes
// are in this object's local space; the joint takes the bodies' relative
// pose when it first connects as its rest pose.
//
// `enableCollision`: whether the two joined bodies collide with each other.
//
// Needs a Rigidbody on the same object; without one, the warning
// "CharacterJoint needs a Rigidbody on its object" when it wakes, and the
// joint does nothing.
//
// Thread: main thread only.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/SoftJointLimit.h"

class btGeneric6DofConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class CharacterJoint final : public Component {
 public:
  CharacterJoint();
  ~CharacterJoint() override;

  Rigidbody* ConnectedBody() const { return _connectedBody.Get(); }
  void SetConnectedBody(Rigidbody* body);
  const Vector3& Anchor() const { return _anchor; }
  void SetAnchor(const Vector3& anchor);
  const Vector3& Axis() const { return _axis; }
  void SetAxis(const Vector3& axis);
  const Vector3& SwingAxis() const { return _swingAxis; }
  void SetSwingAxis(const Vector3& axis);
  const SoftJointLimit& LowTwistLimit() const { return _lowTwistLimit; }
  void SetLowTwistLimit(const SoftJointLimit& limit);
  const SoftJointLimit& HighTwistLimit() const { return _highTwistLimit; }
  void SetHighTwistLimit(const SoftJointLimit& limit);
  const SoftJointLimit& Swing1Limit() const { return _swing1Limit; }
  void SetSwing1Limit(const SoftJointLimit& limit);
  const SoftJointLimit& Swing2Limit() const { return _swing2Limit; }
  void SetSwing2Limit(const SoftJointLimit& limit);
  bool EnableCollision() const { return _enableCollision; }
  void SetEnableCollision(bool enable);

  // The joint holds its bodies now.
  bool IsConnected() const { return _constraint != nullptr; }

  static void DeclareFields(FieldListBuilder& f);

 protected:
  void Wake() override;
  void OnRemoved() override;

 private:
  friend class PhysicsWorld;
  void MarkChanged();

  Handle<Rigidbody> _connectedBody;
  Vector3 _anchor;
  Vector3 _axis = Vector3::right;
  Vector3 _swingAxis = Vector3::up;
  SoftJointLimit _lowTwistLimit{-20.0f};
  SoftJointLimit _highTwistLimit{70.0f};
  SoftJointLimit _swing1Limit{40.0f};
  SoftJointLimit _swing2Limit{40.0f};
  bool _enableCollision = false;

  PhysicsWorld* _world = nullptr;
  std::unique_ptr<btGeneric6DofConstraint> _constraint;
  Rigidbody* _bodyA = nullptr;
  Rigidbody* _bodyB = nullptr;
  // Rest pose: the connected side's frame relative to its body's object
  // (world frame when there is no connected body), taken at first connect.
  bool _hasRest = false;
  bool _restHasBody = false;
  Vector3 _restPosition;
  Quaternion _restRotation;
  std::size_t _index = 0;
  bool _dirty = true;
  bool _removed = false;
};

}  // namespace engine
