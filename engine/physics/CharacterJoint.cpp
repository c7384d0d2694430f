/*
 * Keeps a joint's settings and its registration with the PhysicsWorld, which is a friend and works
 * on the private state directly. Wake registers the joint; OnRemoved and the destructor take it
 * out while `_world` is set. Setters only record the change and flag it through MarkChanged. Those
 * that alter the connected body, anchor or axes also drop the rest pose, while limits and
 * collision leave it alone.
 */
#include "engine/physics/CharacterJoint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofConstraint.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Defined here, as the destructor is, because the unique_ptr member needs the full
// btGeneric6DofConstraint type that the header only forward-declares.
CharacterJoint::CharacterJoint() = default;

CharacterJoint::~CharacterJoint() {
  if (_world != nullptr) _world->RemoveJoint(*this);
}

void CharacterJoint::DeclareFields(FieldListBuilder& f) {
  Component::DeclareFields(f);
  f.Add("connectedBody", &CharacterJoint::_connectedBody);
  f.Add("anchor", &CharacterJoint::_anchor);
  f.Add("axis", &CharacterJoint::_axis);
  f.Add("swingAxis", &CharacterJoint::_swingAxis);
  f.Add("lowTwistLimit", &CharacterJoint::_lowTwistLimit);
  f.Add("highTwistLimit", &CharacterJoint::_highTwistLimit);
  f.Add("swing1Limit", &CharacterJoint::_swing1Limit);
  f.Add("swing2Limit", &CharacterJoint::_swing2Limit);
  f.Add("enableCollision", &CharacterJoint::_enableCollision);
}

// The joint is registered even after the warning.
void CharacterJoint::Wake() {
  if (GetComponent<Rigidbody>() == nullptr) {
    Log::Warning("CharacterJoint needs a Rigidbody on its object", this);
  }
  PhysicsWorld::Current().AddJoint(*this);
}

void CharacterJoint::OnRemoved() {
  // Set before RemoveJoint, so the world already sees the joint as removed during that call.
  _removed = true;
  if (_world != nullptr) _world->RemoveJoint(*this);
}

// The flag is set even without a world, so a change made before Wake is not lost.
void CharacterJoint::MarkChanged() {
  _dirty = true;
  if (_world != nullptr) _world->MarkJointsDirty();
}

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
  _connectedBody = Handle<Rigidbody>(body);
  // A rest pose taken against the former body means nothing for the new one, so it has to be taken
  // again.
  _hasRest = false;
  MarkChanged();
}

void CharacterJoint::SetAnchor(const Vector3& anchor) {
  _anchor = anchor;
  _hasRest = false;
  MarkChanged();
}

void CharacterJoint::SetAxis(const Vector3& axis) {
  _axis = axis;
  _hasRest = false;
  MarkChanged();
}

void CharacterJoint::SetSwingAxis(const Vector3& axis) {
  _swingAxis = axis;
  _hasRest = false;
  MarkChanged();
}

// `_hasRest` stays set: new limits are still measured from the same rest pose, even if the bodies
// have turned since.
void CharacterJoint::SetLowTwistLimit(const SoftJointLimit& limit) {
  _lowTwistLimit = limit;
  MarkChanged();
}

void CharacterJoint::SetHighTwistLimit(const SoftJointLimit& limit) {
  _highTwistLimit = limit;
  MarkChanged();
}

void CharacterJoint::SetSwing1Limit(const SoftJointLimit& limit) {
  _swing1Limit = limit;
  MarkChanged();
}

void CharacterJoint::SetSwing2Limit(const SoftJointLimit& limit) {
  _swing2Limit = limit;
  MarkChanged();
}

void CharacterJoint::SetEnableCollision(bool enable) {
  if (enable == _enableCollision) return;
  _enableCollision = enable;
  MarkChanged();
}

}  // namespace engine
