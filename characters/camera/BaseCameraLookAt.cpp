/*
 * Aims the camera found by the base class while the component's own object keeps its pose. Update
 * acquires the target, then LookAt eases the camera's world rotation toward GetLookAtRotation,
 * with _velocity carried from frame to frame. After a reset the camera faces the way its parent
 * does until LookAt turns it again.
 */
#include "characters/camera/BaseCameraLookAt.h"

#include "framework/VeskExtensions.h"
#include "framework/VeskUtilities.h"

namespace vesk {

void BaseCameraLookAt::DeclareFields(engine::FieldListBuilder& f) {
  BaseCameraComponent::DeclareFields(f);
  f.Add("smoothTime", &BaseCameraLookAt::smoothTime);
  f.Add("offset", &BaseCameraLookAt::offset);
  f.Add("offsetRelative", &BaseCameraLookAt::offsetRelative);
}

void BaseCameraLookAt::Update() {
  BaseCameraComponent::Update();
  LookAt();
}

engine::Quaternion BaseCameraLookAt::GetLookAtRotation() {
  const engine::Vector3 shift = offsetRelative ? GetTargetRotation() * offset : offset;
  const engine::Camera* camera = _camera.Get();
  const engine::Vector3 from = camera != nullptr ? camera->GetTransform().Position() : GetTransform().Position();
  // Target (0, 1, 10), offset (0, 1, 0) and camera (0, 2, 0) give the direction (0, 0, 10), a
  // level view ahead.
  return engine::Quaternion::LookRotation(GetTargetPosition() + shift - from);
}

void BaseCameraLookAt::LookAt() {
  if (!CanExecute()) return;
  engine::Camera* camera = _camera.Get();
  if (camera == nullptr) return;
  _velocity = VeskExtensions::ZeroNaN(_velocity);
  engine::Transform& transform = camera->GetTransform();
  transform.SetRotation(
      VeskUtilities::SmoothDampQuaternion(transform.Rotation(), GetLookAtRotation(), _velocity, smoothTime));
}

void BaseCameraLookAt::ResetComponent() {
  if (engine::Camera* camera = _camera.Get()) camera->GetTransform().SetLocalRotation(engine::Quaternion::identity);
}

}  // namespace vesk
