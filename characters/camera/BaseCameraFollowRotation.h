#pragma once
// Turns its own object after the target's rotation through a child of the
// target, "Camera Rotation Target", made once at the component's world
// rotation: it keeps that rotation relative to the target as the target
// turns. Axes not followed keep the object's starting Euler angle.
//
// Thread: main thread only.

#include "characters/AxisBoolean.h"
#include "characters/camera/BaseCameraComponent.h"

namespace vesk {

class BaseCameraFollowRotation : public BaseCameraComponent {
 public:
  static constexpr const char* kRotationTargetName = "Camera Rotation Target";

  AxisBoolean followAxis{true, true, true};
  float smoothTime = 0.2f;

  static void DeclareFields(engine::FieldListBuilder& f);

  void ResetComponent() override;
  virtual void FollowRotation();
  // The all-zero quaternion without a rotation target (never applied).
  virtual engine::Quaternion GetFollowRotation();
  // Makes the rotation target under the target; nothing without a target.
  virtual void SpawnRotationTarget();

  engine::Transform* RotationTarget() const { return _rotationTarget.Get(); }

 protected:
  void Wake() override;
  void Update() override;

  engine::Handle<engine::Transform> _rotationTarget;
  engine::Quaternion _initialRotation = engine::Quaternion::identity;
  engine::Vector3 _velocity;
};

}  // namespace vesk
