/*
 * Computes world poses by recursing up the parent chain, and edits the hierarchy that those reads
 * depend on. World setters convert their input into the parent's space and store only local
 * values, so a moved parent carries its children along with no update pass. SetParent and
 * DetachForDestroy keep _parent, the parent's _children and the scene's roots in step, and notify
 * behaviours only after the links are changed.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

// A zero divisor gives 0 rather than infinity or NaN: a point offset of (4, 3, 5) under scale (2,
// 0, 1) becomes (2, 0, 5).
float SafeDivide(float value, float divisor) { return divisor == 0.0f ? 0.0f : value / divisor; }

Vector3 SafeDivide(const Vector3& value, const Vector3& divisor) {
  return {SafeDivide(value.x, divisor.x), SafeDivide(value.y, divisor.y), SafeDivide(value.z, divisor.z)};
}

}  // namespace

Vector3 Transform::Position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(const Vector3& position) {
  _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
}

Quaternion Transform::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(const Quaternion& rotation) {
  // World rotation is parent * local, so local is inverse(parent) * world; the factors cannot be
  // swapped.
  _localRotation = _parent ? Quaternion::Inverse(_parent->Rotation()) * rotation : rotation;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::LossyScale() const {
  return _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
  const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
  // The parent's matrix stands on the left, so the local transform applies to a point first.
  return _parent ? _parent->LocalToWorldMatrix() * local : local;
}

Matrix4x4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().inverse(); }

Vector3 Transform::TransformPoint(const Vector3& point) const {
  // Scale, then rotate, then move: with scale 2, no rotation and position (5, 0, 0), the point (1,
  // 0, 0) becomes (7, 0, 0), which the parent then maps in its turn.
  const Vector3 inParent = _localPosition + _localRotation * Vector3::Scale(_localScale, point);
  return _parent ? _parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  // Undoes the levels from the root down, and within this level the steps of TransformPoint in
  // reverse: (7, 0, 0) less (5, 0, 0), divided by 2, is (1, 0, 0) again.
  const Vector3 inParent = _parent ? _parent->InverseTransformPoint(point) : point;
  return SafeDivide(Quaternion::Inverse(_localRotation) * (inParent - _localPosition), _localScale);
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
  const Vector3 inParent = _localRotation * Vector3::Scale(_localScale, vector);
  return _parent ? _parent->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
  const Vector3 inParent = _parent ? _parent->InverseTransformVector(vector) : vector;
  return SafeDivide(Quaternion::Inverse(_localRotation) * inParent, _localScale);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  // TransformDirection leaves scale out, so a Self move covers the same world distance however
  // large the object is scaled.
  SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  const Quaternion turn = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the local axes and needs no parent. The World case
    // multiplies on the left of the world rotation, so it has to go back through SetRotation.
    _localRotation = _localRotation * turn;
  } else {
    SetRotation(turn * Rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float angleDegrees, Space relativeTo) {
  const Quaternion turn = Quaternion::AngleAxis(angleDegrees, axis);
  if (relativeTo == Space::Self) {
    _localRotation = _localRotation * turn;
  } else {
    SetRotation(turn * Rotation());
  }
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  const Vector3 forward = worldPosition - Position();
  // A target at this very position gives no direction to face; the rotation is kept.
  if (forward.sqrMagnitude() == 0.0f) return;
  SetRotation(Quaternion::LookRotation(forward, worldUp));
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* child : _children) {
    if (child->GetGameObject().Name() == name) return child;
  }
  return nullptr;
}

Transform& Transform::Root() {
  Transform* root = this;
  while (root->_parent) root = root->_parent;
  return *root;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts at this transform, so a transform counts as a child of itself; SetParent
  // relies on that.
  for (const Transform* t = this; t != nullptr; t = t->_parent) {
    if (t == &ancestor) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  if (_parent) {
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
  }
  const Scene* scene = GetGameObject().GetScene();
  return scene ? scene->RootIndex(GetGameObject()) : 0;
}

void Transform::SetSiblingIndex(int index) {
  if (_parent) {
    auto& siblings = _parent->_children;
    const int count = static_cast<int>(siblings.size());
    // The index is the final place, counted after removal: moving A to 2 in [A, B, C] erases to
    // [B, C] and inserts at the end, giving [B, C, A]. Clamping to count - 1 keeps that insert
    // within the shortened list.
    const int target = std::clamp(index, 0, count - 1);
    const int current = GetSiblingIndex();
    // Nothing moves, so the parent's behaviours are not notified.
    if (target == current) return;
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, this);
    _parent->NotifyChildrenChanged();
    return;
  }
  if (Scene* scene = GetGameObject().GetScene()) scene->MoveRoot(GetGameObject(), index);
}

void Transform::SetAsLastSibling() {
  // A root without a scene counts as its only sibling; SetSiblingIndex then finds neither parent
  // nor scene and does nothing.
  const std::size_t count = _parent ? _parent->_children.size()
                                    : (GetGameObject().GetScene() ? GetGameObject().GetScene()->RootCount() : 1);
  SetSiblingIndex(static_cast<int>(count) - 1);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // Also covers parent == this. A cycle would keep Root(), IsChildOf() and the world pose reads
  // from ever ending.
  if (parent != nullptr && parent->IsChildOf(*this)) {
    Log::Error("A transform cannot become a child of itself or of its own children", this);
    return;
  }
  if (GetGameObject()._destroying || (parent != nullptr && parent->GetGameObject()._destroying)) {
    Log::Error("An object that is being destroyed cannot change its parent or take children", this);
    return;
  }
  GameObject& object = GetGameObject();
  // Read before any link changes, because all three are computed through the old parent chain.
  const Vector3 worldPosition = Position();
  const Quaternion worldRotation = Rotation();
  const Vector3 worldScale = LossyScale();
  Transform* oldParent = _parent;
  if (oldParent) {
    std::erase(oldParent->_children, this);
  } else if (Scene* scene = object.GetScene()) {
    scene->RemoveRoot(object);
  }
  _parent = parent;
  if (parent) {
    parent->_children.push_back(this);
    object.SetSceneRecursively(parent->GetGameObject().GetScene());
  } else if (Scene* scene = object.GetScene()) {
    scene->AddRoot(object);
  }
  if (worldPositionStays) {
    // Must run after _parent is switched, since the setters convert through the new parent.
    SetPositionAndRotation(worldPosition, worldRotation);
    const Vector3 parentScale = parent ? parent->LossyScale() : Vector3::one;
    // A world scale of 6 under a parent scale of 2 gives a local 3; an axis on which the parent's
    // scale is 0 gets 0.
    _localScale = Vector3(SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                          SafeDivide(worldScale.z, parentScale.z));
  }
  // The notifications run behaviour code that may destroy this object or move it again. The id is
  // taken beforehand so that existence can be tested without touching the object, and Exists comes
  // before the read of _parent for the same reason. The new parent is told only if it still is the
  // parent.
  const ObjectId self = Id();
  if (oldParent) oldParent->NotifyChildrenChanged();
  if (parent && Object::Exists(self) && _parent == parent) parent->NotifyChildrenChanged();
  if (Object::Exists(self)) object.RefreshActive();
}

void Transform::NotifyChildrenChanged() {
  GameObject& object = GetGameObject();
  // Behaviours on an inactive object are not told of the change.
  if (!object.ActiveInHierarchy()) return;
  for (Behaviour* behaviour : object.GetComponents<Behaviour>()) {
    const ObjectId id = behaviour->Id();
    if (Object::Resolve(id) != behaviour || !behaviour->IsActiveAndEnabled()) continue;
    GuardedCall(behaviour, [behaviour] { behaviour->OnChildrenChanged(); });
  }
}

void Transform::DetachForDestroy() {
  GameObject& object = GetGameObject();
  if (_parent) {
    Transform* parent = _parent;
    std::erase(parent->_children, this);
    // Cleared before the notification, so the parent's hooks already see a hierarchy without this
    // object. A parent that is itself being destroyed is not notified.
    _parent = nullptr;
    if (!parent->GetGameObject()._destroying) parent->NotifyChildrenChanged();
  } else if (Scene* scene = object.GetScene()) {
    scene->RemoveRoot(object);
  }
}

}  // namespace engine
