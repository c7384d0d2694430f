#pragma once
// Turns the component's camera (not its own object) toward the target plus
// an offset, smoothed per Euler axis on scaled time.
//
// Thread: main thread only.

#include "characters/camera/BaseCameraComponent.h"

namespace vesk {

class BaseCameraLookAt : public BaseCameraComponent {
 public:
  float smoothTime = 0.2f;
  engine::Vector3 offset;
  // Turn `offset` by the target's rotation.
  bool offsetRelative = false;

  static void DeclareFields(engine::FieldListBuilder& f);

  // The camera's local rotation returns to identity.
  void ResetComponent() override;
  virtual void LookAt();
  // The look rotation (world up) from the camera to the target plus offset.
  virtual engine::Quaternion GetLookAtRotation();

 protected:
  void Wake() override { BaseCameraComponent::Wake(); }
  void Update() override;

  engine::Vector3 _velocity;
};

}  // namespace vesk
