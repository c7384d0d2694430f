#pragma once
// Base of the collider shapes. A collider belongs to the nearest rigid body
// on its object or above it (AttachedRigidbody), whose compound shape it
// joins; without one it is static. A trigger reports overlaps
// (CollisionListener's trigger hooks) and never pushes anything.
//
// Sizes are in the object's local units, scaled by the object's lossy
// scale; a changed scale rebuilds the shape before the next step or query,
// as do property writes. A collider whose object moves under its body
// (an animated bone) moves within the body's compound before each step;
// the body's centre of mass stays until its shape is rebuilt.
//
// A disabled collider, or one on an inactive object, is out of the world.
//
// Thread: main thread only.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;
class Transform;

class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);

  // The nearest body at or above this collider, or null (static).
  Rigidbody* AttachedRigidbody() const;

  // World axis-aligned box around the collider.
  virtual Bounds GetBounds() const = 0;
  // The point of the collider nearest to `position` (world); `position`
  // itself when it lies inside. Mesh colliders answer for their bounds.
  virtual Vector3 ClosestPoint(const Vector3& position) const = 0;

  static void DeclareFields(FieldListBuilder& f);

 protected:
  Collider();
  void OnEnable() override;
  void OnDisable() override;
  void OnRemoved() override;

  // The shape at `scale` (absolute lossy scale), centred on the collider's
  // centre; null when the collider has nothing to collide with.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) = 0;
  // Shape centre in the object's local space (unscaled).
  virtual Vector3 LocalCenter() const { return Vector3::zero; }
  // Volume in m³ at the given scale, for the body's centre of mass.
  virtual float Volume(const Vector3& scale) const = 0;
  // Whether BuildShape may make a concave shape (static colliders only).
  bool BuildsStatic() const { return _buildStatic; }
  // A property changed: rebuild before the next step or query.
  void MarkChanged();

  // World centre of the shape and the object's world rotation.
  Vector3 WorldCenter() const;
  Vector3 AbsoluteScale() const;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  bool _isTrigger = false;

  // World state (PhysicsWorld).
  PhysicsWorld* _world = nullptr;
  std::unique_ptr<btCollisionShape> _shape;
  // Own collision object: triggers and static colliders.
  std::unique_ptr<btCollisionObject> _object;
  Rigidbody* _body = nullptr;
  // Transforms from this collider's parent up to the body's transform (or
  // to the root): a changed parent anywhere re-attaches the collider.
  std::vector<Transform*> _chain;
  Vector3 _syncedPosition;
  Quaternion _syncedRotation;
  Vector3 _builtScale;
  std::size_t _index = 0;
  bool _registered = false;
  bool _inWorld = false;
  bool _shapeDirty = true;
  bool _buildStatic = false;
};

}  // namespace engine
