/*
 * Ties a collider's enabled life to the PhysicsWorld and supplies the scale and centre helpers the
 * shapes share. OnEnable adds it; disabling, removal and destruction take it out if `_world` is
 * set. Property changes are passed to the world, which also holds the link to the owning body.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;

// The derived part is already destroyed here, so RemoveCollider must not reach a pure virtual such
// as BuildShape or Volume.
Collider::~Collider() {
  if (_world != nullptr) _world->RemoveCollider(*this);
}

void Collider::DeclareFields(FieldListBuilder& f) {
  Behaviour::DeclareFields(f);
  f.Add("isTrigger", &Collider::_isTrigger);
}

void Collider::OnEnable() { PhysicsWorld::Current().AddCollider(*this); }

void Collider::OnDisable() {
  if (_world != nullptr) _world->RemoveCollider(*this);
}

void Collider::OnRemoved() {
  if (_world != nullptr) _world->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == _isTrigger) return;
  if (_world == nullptr) {
    _isTrigger = trigger;
    return;
  }
  // Joining or leaving the body's compound: re-attach from scratch.
  PhysicsWorld* world = _world;
  // Removal runs under the old flag and adding under the new one, so the flag changes between
  // them. The local pointer keeps the world at hand whatever removal does to `_world`.
  world->RemoveCollider(*this);
  _isTrigger = trigger;
  world->AddCollider(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
  // Resolved before each step and query; before the first, ask the hierarchy.
  if (_world != nullptr && !_shapeDirty) return _body;
  // The walk starts at the collider's own object and passes over bodies not yet woken or already
  // removed, so a live one higher up can still be found.
  for (GameObject* object = &GetGameObject(); object != nullptr; object = object->ParentObject()) {
    if (auto* body = object->GetComponent<Rigidbody>(); body && body->IsWoken() && !body->_removed) return body;
  }
  return nullptr;
}

void Collider::MarkChanged() {
  if (_world != nullptr) _world->MarkColliderDirty(*this);
}

// Mirrored objects have negative scale; sizes need its magnitude.
Vector3 Collider::AbsoluteScale() const {
  const Vector3 s = GetTransform().LossyScale();
  return Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
}

Vector3 Collider::WorldCenter() const {
  const Transform& t = GetTransform();
  // The signed scale is used here, so mirroring moves the centre across: a local x of 1 at scale
  // -2 gives an offset of -2 before rotation.
  return t.Position() + t.Rotation() * Vector3::Scale(LocalCenter(), t.LossyScale());
}

}  // namespace engine
