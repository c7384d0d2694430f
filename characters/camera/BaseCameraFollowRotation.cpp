/*
 * Keeps the angle between this object and its target by reading a helper transform parented to the
 * target. FollowRotation makes the helper when it is first needed, GetFollowRotation mixes its
 * Euler angles with the starting ones, and the result is eased in. The starting rotation also
 * serves resets made before the helper exists.
 */
#include "characters/camera/BaseCameraFollowRotation.h"

#include "engine/core/GameObject.h"
#include "framework/VeskExtensions.h"
#include "framework/VeskUtilities.h"

namespace vesk {

void BaseCameraFollowRotation::DeclareFields(engine::FieldListBuilder& f) {
  BaseCameraComponent::DeclareFields(f);
  f.Add("followAxis", &BaseCameraFollowRotation::followAxis);
  f.Add("smoothTime", &BaseCameraFollowRotation::smoothTime);
}

void BaseCameraFollowRotation::Wake() {
  // Kept before the base wake, whose set-up of a scene target resets.
  _initialRotation = GetTransform().Rotation();
  BaseCameraComponent::Wake();
}

void BaseCameraFollowRotation::Update() {
  BaseCameraComponent::Update();
  FollowRotation();
}

void BaseCameraFollowRotation::SpawnRotationTarget() {
  engine::Transform* parent = target.Get();
  if (parent == nullptr) return;
  engine::GameObject* object = engine::GameObject::Create(kRotationTargetName);
  engine::Transform& child = object->GetTransform();
  child.SetParent(parent, false);
  child.SetLocalPosition(engine::Vector3{});
  // Set after parenting, so the child's local rotation becomes the offset. With yaw alone, this
  // object at 30 and the target at 10 leave a local 20; the target turning to 50 brings the child
  // to 70.
  child.SetRotation(GetTransform().Rotation());
  _rotationTarget = &child;
}

engine::Quaternion BaseCameraFollowRotation::GetFollowRotation() {
  const engine::Transform* rotationTarget = _rotationTarget.Get();
  if (rotationTarget == nullptr) return {0, 0, 0, 0};
  const engine::Vector3 followed = rotationTarget->EulerAngles();
  const engine::Vector3 initial = _initialRotation.eulerAngles();
  // With y alone followed, a helper at (5, 70, 0) and a start of (10, 30, 0) give (10, 70, 0).
  return engine::Quaternion::Euler(followAxis.x ? followed.x : initial.x, followAxis.y ? followed.y : initial.y,
                                   followAxis.z ? followed.z : initial.z);
}

void BaseCameraFollowRotation::FollowRotation() {
  if (!CanExecute()) return;
  if (!_rotationTarget) SpawnRotationTarget();
  // Still empty when there is no target, so the zero quaternion does not reach the smoothing.
  if (!_rotationTarget) return;
  _velocity = VeskExtensions::ZeroNaN(_velocity);
  engine::Transform& transform = GetTransform();
  transform.SetRotation(
      VeskUtilities::SmoothDampQuaternion(transform.Rotation(), GetFollowRotation(), _velocity, smoothTime));
}

void BaseCameraFollowRotation::ResetComponent() {
  GetTransform().SetRotation(_rotationTarget ? GetFollowRotation() : _initialRotation);
}

}  // namespace vesk
