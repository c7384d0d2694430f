/*
 * Wraps one Bullet rigid body as a component. Bullet places a body at its center of mass, while
 * the transform has its own origin, so poses are shifted by the rotated effective center of mass
 * on the way in and out. Waking registers the body with PhysicsWorld, and removal or destruction
 * takes it out again; until it is in the world, poses come from the transform alone. Simple
 * settings go straight to the Bullet body, whereas changes to the kinematic state or center of
 * mass mark it dirty for the world's next flush.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody() {
  // Stands in while the body has no colliders; ApplyContinuous compares against this pointer to
  // recognize that state.
  _emptyShape = std::make_unique<btEmptyShape>();
  btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, _emptyShape.get(), btVector3(0.1f, 0.1f, 0.1f));
  _body = std::make_unique<btRigidBody>(info);
  _body->setDamping(0, 0);
  // Bullet counts a body as resting only below these speeds, so at zero it never falls asleep by
  // itself.
  _body->setSleepingThresholds(0, 0);
}

Rigidbody::~Rigidbody() {
  // The world's lists hold raw pointers, so the body must leave them before its memory goes.
  if (_world != nullptr) _world->RemoveBody(*this);
}

void Rigidbody::DeclareFields(FieldListBuilder& f) {
  Component::DeclareFields(f);
  f.Add("mass", &Rigidbody::_mass);
  f.Add("drag", &Rigidbody::_drag);
  f.Add("angularDrag", &Rigidbody::_angularDrag);
  f.Add("useGravity", &Rigidbody::_useGravity);
  f.Add("isKinematic", &Rigidbody::_isKinematic);
  f.Add("detectCollisions", &Rigidbody::_detectCollisions);
  f.Add("constraints", &Rigidbody::_constraints);
  f.Add("collisionDetectionMode", &Rigidbody::_collisionDetectionMode);
  f.Add("interpolation", &Rigidbody::_interpolation);
  // The stored center counts only while this flag is true; otherwise the effective one is
  // reported.
  f.Add("centerOfMassSet", &Rigidbody::_centerOfMassSet);
  f.Add("centerOfMass", &Rigidbody::_centerOfMass);
}

void Rigidbody::Wake() {
  // The constructor saw only the default mass, so it is applied again from the fields. Mass 0 is
  // how Bullet marks a body that forces cannot move.
  _body->setMassProps(_isKinematic ? 0.0f : _mass, btVector3(0.1f, 0.1f, 0.1f) * (_isKinematic ? 0.0f : _mass));
  PhysicsWorld::Current().AddBody(*this);
}

void Rigidbody::OnRemoved() {
  if (_world != nullptr) _world->RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
  // Written as a negated comparison so that NaN is rejected too.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    Log::Warning("Mass must be greater than 0", this);
    return;
  }
  if (mass == _mass) return;
  const float ratio = mass / _mass;
  _mass = mass;
  if (!_isKinematic) {
    // Inertia scales with mass while the shape stays the same. Going from mass 2 to 6 gives ratio
    // 3, so an inverse inertia of 0.5 (inertia 2) becomes inertia 6. A zero inverse means the axis
    // cannot turn, and passing 0 keeps it that way.
    const btVector3 inverse = _body->getInvInertiaDiagLocal();
    btVector3 inertia(inverse.x() != 0 ? ratio / inverse.x() : 0, inverse.y() != 0 ? ratio / inverse.y() : 0,
                      inverse.z() != 0 ? ratio / inverse.z() : 0);
    _body->setMassProps(mass, inertia);
    _body->updateInertiaTensor();
    ApplyGravity();
  }
}

void Rigidbody::SetDrag(float drag) {
  _drag = std::max(0.0f, drag);
  // No real step equals -1, so the next ApplyDamping recomputes both factors.
  _dampingStep = -1.0f;
}

void Rigidbody::SetAngularDrag(float drag) {
  _angularDrag = std::max(0.0f, drag);
  _dampingStep = -1.0f;
}

// The result depends on the step length, so it is cached per step. With drag 2 and step 0.02, one
// step keeps 0.96 of the velocity, so d = 1 - 0.96^50, about 0.87.
void Rigidbody::ApplyDamping(float step) {
  if (step == _dampingStep) return;
  _dampingStep = step;
  // Bullet scales velocities by (1 - d)^step; pick d so that one step
  // scales by max(0, 1 - drag × step).
  auto damping = [step](float drag) {
    const float keep = 1.0f - drag * step;
    // Drag 60 at step 0.02 would keep -0.2; full damping stops the body instead and avoids a power
    // of a negative number.
    if (keep <= 0.0f) return 1.0f;
    return 1.0f - std::pow(keep, 1.0f / step);
  };
  _body->setDamping(damping(_drag), damping(_angularDrag));
}

void Rigidbody::SetUseGravity(bool use) {
  if (use == _useGravity) return;
  _useGravity = use;
  ApplyGravity();
}

void Rigidbody::ApplyGravity() {
  if (_useGravity) {
    _body->setFlags(_body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    const Vector3 gravity = _world ? _world->Gravity() : PhysicsWorld::Current().Gravity();
    _body->setGravity(ToBullet(gravity));
  } else {
    // Without this flag Bullet would overwrite the zero gravity with the world's when the body is
    // added or world gravity changes.
    _body->setFlags(_body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    _body->setGravity(btVector3(0, 0, 0));
  }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == _isKinematic) return;
  _isKinematic = kinematic;
  _body->setLinearVelocity(btVector3(0, 0, 0));
  _body->setAngularVelocity(btVector3(0, 0, 0));
  _body->clearForces();
  if (_world != nullptr) _world->MarkBodyDirty(*this);
}

void Rigidbody::SetDetectCollisions(bool detect) {
  if (detect == _detectCollisions) return;
  _detectCollisions = detect;
  // Pairs already cached were accepted under the old setting, so they must be dropped for the
  // filter to be asked again.
  if (_world != nullptr && _inWorld) _world->RefreshPairs(*_body);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  _constraints = constraints;
  ApplyFactors();
}

// A factor of 0 cancels motion along or about that world axis: FreezePositionX alone gives the
// linear factor (0, 1, 1).
void Rigidbody::ApplyFactors() {
  auto free = [this](RigidbodyConstraints flag) { return HasConstraint(_constraints, flag) ? 0.0f : 1.0f; };
  _body->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                   free(RigidbodyConstraints::FreezePositionY),
                                   free(RigidbodyConstraints::FreezePositionZ)));
  _body->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                    free(RigidbodyConstraints::FreezeRotationY),
                                    free(RigidbodyConstraints::FreezeRotationZ)));
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  _collisionDetectionMode = mode;
  ApplyContinuous();
}

// Half the thinnest side of the shape's own bounding box, at least 0.01: half extents (1, 0.25,
// 0.5) give 0.25.
float Rigidbody::TypicalRadius() const {
  btVector3 minimum;
  btVector3 maximum;
  _body->getCollisionShape()->getAabb(btTransform::getIdentity(), minimum, maximum);
  const btVector3 half = (maximum - minimum) * 0.5f;
  return static_cast<float>(std::max<btScalar>(0.01f, std::min({half.x(), half.y(), half.z()})));
}

void Rigidbody::ApplyContinuous() {
  if (_collisionDetectionMode == CollisionDetectionMode::Discrete || _body->getCollisionShape() == _emptyShape.get()) {
    // A zero threshold turns Bullet's continuous detection off.
    _body->setCcdMotionThreshold(0);
    _body->setCcdSweptSphereRadius(0);
    return;
  }
  const float radius = TypicalRadius();
  // Sweeping starts once a step moves the body farther than its radius. The swept sphere is
  // smaller than the shape, 0.2 for radius 0.25. Both values come from the current shape, so they
  // go stale when it changes.
  _body->setCcdMotionThreshold(radius);
  _body->setCcdSweptSphereRadius(radius * 0.8f);
}

Vector3 Rigidbody::CenterOfMass() const {
  if (_centerOfMassSet) return _centerOfMass;
  return _effectiveCenterOfMass;
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
  _centerOfMass = local;
  _centerOfMassSet = true;
  if (_world != nullptr) _world->MarkBodyDirty(*this);
  _effectiveCenterOfMass = local;
}

void Rigidbody::ResetCenterOfMass() {
  _centerOfMassSet = false;
  if (_world != nullptr) _world->MarkBodyDirty(*this);
}

Vector3 Rigidbody::WorldCenterOfMass() const { return Position() + Rotation() * CenterOfMass(); }

Vector3 Rigidbody::Velocity() const { return FromBullet(_body->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vector3& velocity) { _body->setLinearVelocity(ToBullet(velocity)); }

Vector3 Rigidbody::AngularVelocity() const { return FromBullet(_body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vector3& radiansPerSecond) {
  _body->setAngularVelocity(ToBullet(radiansPerSecond));
}

Vector3 Rigidbody::Position() const {
  if (!_inWorld) return GetTransform().Position();
  const btTransform& pose = _body->getWorldTransform();
  // Undoes the center of mass shift: Bullet origin (3, 5, 0), no rotation and center (0, 1, 0)
  // give position (3, 4, 0).
  return FromBullet(pose.getOrigin()) - FromBullet(pose.getRotation()) * _effectiveCenterOfMass;
}

Quaternion Rigidbody::Rotation() const {
  if (!_inWorld) return GetTransform().Rotation();
  return FromBullet(_body->getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(const Vector3& position) {
  Transform& transform = GetTransform();
  transform.SetPosition(position);
  if (!_inWorld) return;
  // The transform holds the latest pose (a move not yet synced included).
  const Quaternion rotation = transform.Rotation();
  const btTransform pose(ToBullet(Quaternion::Normalize(rotation)),
                         ToBullet(position + Quaternion::Normalize(rotation) * _effectiveCenterOfMass));
  if (_isKinematic) {
    // The interpolation pose keeps its old value here, since Bullet derives a kinematic body's
    // velocity from the difference. A dynamic body gets both poses, so the jump is not
    // interpolated.
    _body->setWorldTransform(pose);
  } else {
    _body->setCenterOfMassTransform(pose);
    _body->setInterpolationWorldTransform(pose);
  }
  // Read back from the transform, not the argument, so the record matches what the transform
  // itself reports.
  _syncedPosition = transform.Position();
  _syncedRotation = transform.Rotation();
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
  Transform& transform = GetTransform();
  transform.SetRotation(rotation);
  const Vector3 position = transform.Position();
  if (!_inWorld) return;
  const Quaternion q = Quaternion::Normalize(rotation);
  // The body turns about the transform's origin, so the Bullet origin moves as well: with center
  // (1, 0, 0) and position zero, 90 degrees about Z moves it to (0, 1, 0).
  const btTransform pose(ToBullet(q), ToBullet(position + q * _effectiveCenterOfMass));
  if (_isKinematic) {
    _body->setWorldTransform(pose);
  } else {
    _body->setCenterOfMassTransform(pose);
    _body->setInterpolationWorldTransform(pose);
  }
  _syncedPosition = transform.Position();
  _syncedRotation = transform.Rotation();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (_isKinematic) return;
  const btVector3 value = ToBullet(force);
  switch (mode) {
    case ForceMode::Force:
      _body->applyCentralForce(value);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by mass, so multiplying first cancels it: acceleration 3 at mass 4 becomes
      // force 12. VelocityChange does the same with an impulse.
      _body->applyCentralForce(value * _mass);
      break;
    case ForceMode::Impulse:
      _body->applyCentralImpulse(value);
      break;
    case ForceMode::VelocityChange:
      _body->applyCentralImpulse(value * _mass);
      break;
  }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (_isKinematic) return;
  const btVector3 value = ToBullet(torque);
  // Angular acceleration to torque: the world inertia tensor R·I·Rᵀ.
  auto toTorque = [this](const btVector3& acceleration) {
    const btVector3 inverse = _body->getInvInertiaDiagLocal();
    const btVector3 inertia(inverse.x() != 0 ? 1 / inverse.x() : 0, inverse.y() != 0 ? 1 / inverse.y() : 0,
                            inverse.z() != 0 ? 1 / inverse.z() : 0);
    const btMatrix3x3& basis = _body->getWorldTransform().getBasis();
    // The inertia is diagonal only in the body's axes, so the vector is turned into them, scaled
    // and turned back. Axes with zero inverse inertia get no torque.
    return basis * (inertia * (basis.transpose() * acceleration));
  };
  switch (mode) {
    case ForceMode::Force:
      _body->applyTorque(value);
      break;
    case ForceMode::Acceleration:
      _body->applyTorque(toTorque(value));
      break;
    case ForceMode::Impulse:
      _body->applyTorqueImpulse(value);
      break;
    case ForceMode::VelocityChange:
      // Setting the velocity bypasses the factor that Bullet applies to torques, so it is
      // multiplied in here to keep frozen axes still.
      _body->setAngularVelocity(_body->getAngularVelocity() + value * _body->getAngularFactor());
      break;
  }
}

}  // namespace engine
