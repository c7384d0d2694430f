#pragma once
// A simulated body: the object it sits on moves under gravity, forces and
// contacts, and every enabled non-trigger collider on this object and below
// it (down to the next rigid body) forms its shape (a compound).
//
// Units: metres, seconds, kilograms; angles of velocities in radians per
// second. Velocities and forces are in world axes.
//
// Sync with the transform: within each fixed step, before the physics step,
// a body whose object was moved (its own transform or any parent) is
// teleported there, keeping its velocity; kinematic bodies follow their
// transforms that way every step. After the step the poses of the dynamic
// bodies are written back to their transforms, parents first. Bodies never
// sleep.
//
// The body takes part in the world from its wake while its object is active
// in the hierarchy; destroying it (or deactivating its object) takes it out
// before the next step.
//
// Thread: main thread only.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldList.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/physics/RigidbodyInterpolation.h"

class btRigidBody;
class btCollisionShape;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // kg; values at or below 0 are refused with the warning "Mass must be
  // greater than 0" and no change.
  float Mass() const { return _mass; }
  void SetMass(float mass);
  // Linear drag per second: each step the velocity is scaled by
  // max(0, 1 - drag × step).
  float Drag() const { return _drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);

  bool UseGravity() const { return _useGravity; }
  void SetUseGravity(bool use);
  // A kinematic body is moved only by its transform (and pose writes); it
  // pushes dynamic bodies but nothing pushes it. Switching keeps the body in
  // the world; it starts from rest either way.
  bool IsKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool kinematic);
  // False: the body's colliders touch nothing and no query sees them.
  bool DetectCollisions() const { return _detectCollisions; }
  void SetDetectCollisions(bool detect);
  RigidbodyConstraints Constraints() const { return _constraints; }
  void SetConstraints(RigidbodyConstraints constraints);
  CollisionDetectionMode GetCollisionDetectionMode() const { return _collisionDetectionMode; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);
  RigidbodyInterpolation Interpolation() const { return _interpolation; }
  void SetInterpolation(RigidbodyInterpolation interpolation) { _interpolation = interpolation; }

  // Local offset of the centre of mass from the object's origin. Computed
  // from the colliders (their volume-weighted centres) until set.
  Vector3 CenterOfMass() const;
  void SetCenterOfMass(const Vector3& local);
  void ResetCenterOfMass();
  Vector3 WorldCenterOfMass() const;

  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(const Vector3& radiansPerSecond);

  // The body's pose (its object's origin). Writes move the body and its
  // transform at once and keep the velocities.
  Vector3 Position() const;
  void SetPosition(const Vector3& position);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& rotation);
  void MovePosition(const Vector3& position) { SetPosition(position); }
  void MoveRotation(const Quaternion& rotation) { SetRotation(rotation); }

  // Force and Acceleration act over the next step; Impulse and
  // VelocityChange change the velocity at once. Kinematic bodies ignore all.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  // In the physics world now (woken, active, not destroyed).
  bool IsSimulated() const { return _inWorld; }

  static void DeclareFields(FieldListBuilder& f);

 protected:
  void Wake() override;
  void OnRemoved() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;
  friend class CharacterJoint;

  void ApplyDamping(float step);
  void ApplyFactors();
  void ApplyGravity();
  void ApplyContinuous();
  float TypicalRadius() const;

  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  bool _detectCollisions = true;
  RigidbodyConstraints _constraints = RigidbodyConstraints::None;
  CollisionDetectionMode _collisionDetectionMode = CollisionDetectionMode::Discrete;
  RigidbodyInterpolation _interpolation = RigidbodyInterpolation::None;
  bool _centerOfMassSet = false;
  Vector3 _centerOfMass;

  // World state, owned by this body while registered (PhysicsWorld).
  PhysicsWorld* _world = nullptr;
  std::unique_ptr<btRigidBody> _body;
  std::unique_ptr<btCompoundShape> _compound;
  std::unique_ptr<btCollisionShape> _emptyShape;
  // Non-trigger colliders attached to this body; child index order.
  std::vector<Collider*> _colliders;
  std::vector<Collider*> _shapeColliders;
  Vector3 _effectiveCenterOfMass;
  // The transform pose last written to or read from the body.
  Vector3 _syncedPosition;
  Quaternion _syncedRotation;
  float _dampingStep = -1.0f;
  int _depth = 0;
  std::size_t _index = 0;
  bool _inWorld = false;
  bool _shapeDirty = true;
  bool _removed = false;
};

}  // namespace engine
