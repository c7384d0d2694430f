#pragma once
// Position, rotation and scale of a scene object, and its place in the
// hierarchy: one parent (or none: a root of its scene) and ordered children.
// Every GameObject has exactly one, made with it and destroyed with it.
//
// Children lists are live: copy them before changing the hierarchy while
// walking it.
//
// Space is left-handed: +x right, +y up, +z forward. Local values are
// relative to the parent; world values are computed from the chain of
// parents on each read (nothing is cached). Euler angles are degrees,
// applied z, then x, then y (see Quaternion::Euler). Rotations are stored as
// given: a local rotation of (0, 0, 0, 0) stays so.

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// The space a relative move or turn is given in.
enum class Space { Self, World };

class Transform final : public Component {
 public:
  Transform() = default;

  Transform* Parent() const { return _parent; }
  // Makes this a child of `parent` (last sibling), or a root of its scene
  // when null. `worldPositionStays` keeps the world placement, otherwise the
  // local values are kept. Moves the object (and its tree) into the parent's
  // scene; becoming a root keeps the scene. A parent inside this object's own
  // tree is refused with the error "A transform cannot become a child of
  // itself or of its own children"; so is any change while this object or
  // the parent is being destroyed (its removal hooks run): "An object that is
  // being destroyed cannot change its parent or take children".
  void SetParent(Transform* parent, bool worldPositionStays = true);

  std::size_t ChildCount() const { return _children.size(); }
  // The child at `index`, or null outside the range.
  Transform* GetChild(std::size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
  const std::vector<Transform*>& Children() const { return _children; }
  // The first direct child with that name, or null.
  Transform* Find(std::string_view name) const;
  Transform& Root();
  bool IsChildOf(const Transform& ancestor) const;

  // --- Local pose ---
  const Vector3& LocalPosition() const { return _localPosition; }
  void SetLocalPosition(const Vector3& position) { _localPosition = position; }
  const Quaternion& LocalRotation() const { return _localRotation; }
  void SetLocalRotation(const Quaternion& rotation) { _localRotation = rotation; }
  const Vector3& LocalScale() const { return _localScale; }
  void SetLocalScale(const Vector3& scale) { _localScale = scale; }
  Vector3 LocalEulerAngles() const { return _localRotation.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& degrees) { _localRotation = Quaternion::Euler(degrees); }
  void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    _localPosition = position;
    _localRotation = rotation;
  }

  // --- World pose ---
  Vector3 Position() const;
  void SetPosition(const Vector3& position);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& rotation);
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  Vector3 EulerAngles() const { return Rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
  // The product of the local scales up the chain (exact without rotated,
  // non-uniformly scaled parents).
  Vector3 LossyScale() const;
  Vector3 Forward() const { return Rotation() * Vector3::forward; }
  Vector3 Right() const { return Rotation() * Vector3::right; }
  Vector3 Up() const { return Rotation() * Vector3::up; }
  Matrix4x4 LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const;

  // Local point to world point (scale, rotation and position of every level).
  Vector3 TransformPoint(const Vector3& point) const;
  // World point to local point. A zero scale on an axis maps that axis to 0.
  Vector3 InverseTransformPoint(const Vector3& point) const;
  // Directions: rotation only.
  Vector3 TransformDirection(const Vector3& direction) const { return Rotation() * direction; }
  Vector3 InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(Rotation()) * direction;
  }
  // Vectors: rotation and scale, no position.
  Vector3 TransformVector(const Vector3& vector) const;
  Vector3 InverseTransformVector(const Vector3& vector) const;

  // Moves by `translation`, given in this transform's axes (Self) or the world's.
  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  // Turns by Euler angles (degrees): after the current rotation about the
  // local axes (Self), or before it about the world axes (World).
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float angleDegrees, Space relativeTo = Space::Self);
  // Points +z at `worldPosition`, +y toward `worldUp`.
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);

  // Position among the parent's children (or the scene's roots).
  int GetSiblingIndex() const;
  // Moves to `index`, clamped to [0, count - 1].
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

 private:
  friend class GameObject;
  void NotifyChildrenChanged();
  void DetachForDestroy();

  Vector3 _localPosition;
  Quaternion _localRotation = Quaternion::identity;
  Vector3 _localScale = Vector3::one;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
};

}  // namespace engine
