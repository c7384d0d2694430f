#pragma once
// Circles its own object about the world vertical at 30 x speed degrees per
// second. Every reset puts the starting rotation back and ramps the speed up
// from standstill over 0.5 s (tween id "CameraRotateAround"). Needs no target.
//
// Thread: main thread only.

#include "characters/camera/BaseCameraComponent.h"

namespace vesk {

class BaseCameraRotateAround : public BaseCameraComponent {
 public:
  static constexpr const char* kRampId = "CameraRotateAround";
  static constexpr float kRampDuration = 0.5f;
  static constexpr float kDegreesPerSpeed = 30.0f;

  float speed = 1;
  // Turn and ramp on unscaled time.
  bool isIndependantUpdate = false;

  static void DeclareFields(engine::FieldListBuilder& f);

  // The component needs no target.
  void OnValidate() override;
  void ResetComponent() override;
  virtual void RotateAround();

  float CurrentSpeed() const { return _speed; }

 protected:
  void Wake() override;
  void Update() override;

  engine::Quaternion _initialRotation = engine::Quaternion::identity;
  float _speed = 0;
};

}  // namespace vesk
