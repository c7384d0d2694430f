#pragma once
// A virtual camera: a rig of the manager's shape whose own camera never
// renders. Its pose is read live from its objects; its object is active
// exactly while it is the manager's active camera (cameras without a manager
// stay as placed).
//
// Thread: main thread only.

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Camera.h"
#include "engine/tween/EaseKind.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class BaseCameraManager;

class BaseVirtualCamera : public VeskBehavior {
 public:
  // The depth that marks a soloed camera.
  static constexpr float kSoloDepth = 100.0f;

  bool activateOnAwake = false;
  bool instantBlend = false;
  // Seconds; with IsSpeedBased a rate per second (the blend lasts 1 / rate).
  float blendDuration = 1.0f;
  engine::EaseKind blendEase = engine::EaseKind::OutQuad;
  bool onAwakeCopySpring = false;
  bool onAwakeCopyPosition = false;
  bool onAwakeCopyRotation = false;
  bool onAwakeCopyFOV = false;
  bool copySpring = false;
  bool copyPosition = false;
  bool copyRotation = false;
  bool copyFOV = false;
  bool IsSpeedBased = false;

  static void DeclareFields(engine::FieldListBuilder& f);

  engine::Vector3 Position() const { return GetTransform().Position(); }
  engine::Quaternion Rotation() const { return GetTransform().Rotation(); }
  // Zero without a spring.
  engine::Vector3 SpringPosition() const;
  // This rig's camera (the first on its object or below), found on first use.
  engine::Camera* Camera();
  engine::Transform* Spring() const { return _spring.Get(); }
  BaseCameraManager* CameraManager() const { return _cameraManager.Get(); }

  bool isActive() const;
  bool isSolo();
  // Editor labels.
  const char* BlendDurationLabel() const { return IsSpeedBased ? "Blend Speed" : "Blend Duration"; }
  const char* SpeedBasedButtonLabel() const { return IsSpeedBased ? "Speed Based" : "Duration Based"; }

  virtual void Activate();
  // Called by the manager after every blend step; empty here.
  virtual void OnBlend() {}
  // Called by the manager when the blend ends or at an instant switch.
  virtual void OnBlendEnded() {}
  virtual void Deactivate();
  virtual void Solo();
  virtual void Unsolo();
  virtual void ToggleSpeedBased() { IsSpeedBased = !IsSpeedBased; }
  virtual void CopyMainCamera();
  virtual void CopyPosition();
  virtual void CopyRotation();
  virtual void CopyFOV();
  virtual void CopySpring();
  virtual void PasteMainCamera();

 protected:
  void Wake() override;

 private:
  engine::Handle<engine::Camera> _camera;
  engine::Handle<engine::Transform> _spring;
  engine::Handle<BaseCameraManager> _cameraManager;
};

}  // namespace vesk
