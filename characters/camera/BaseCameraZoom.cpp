/*
 * Eases the camera's field of view toward a goal worked out anew in each update from the distance
 * to the target. The starting value is read at wake; both the goal and the reset build on it. The
 * smoothing velocity carries over from frame to frame.
 */
#include "characters/camera/BaseCameraZoom.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace vesk {

void BaseCameraZoom::DeclareFields(engine::FieldListBuilder& f) {
  BaseCameraComponent::DeclareFields(f);
  f.Add("zoomValue", &BaseCameraZoom::zoomValue);
  f.Add("zoomDistanceValue", &BaseCameraZoom::zoomDistanceValue);
  f.Add("fovLimits", &BaseCameraZoom::fovLimits);
  f.Add("smoothTime", &BaseCameraZoom::smoothTime);
}

void BaseCameraZoom::Wake() {
  // The camera is looked up by the base; the starting zoom is read before
  // the base's set-up of a scene target resets.
  if (const engine::Camera* camera = GetGameObject().GetComponentInChildren<engine::Camera>()) {
    _initialZoom = camera->FieldOfView();
  }
  BaseCameraComponent::Wake();
}

void BaseCameraZoom::Update() {
  BaseCameraComponent::Update();
  SetZoom();
}

void BaseCameraZoom::SetZoom() {
  if (!CanExecute()) return;
  engine::Camera* camera = _camera.Get();
  if (camera == nullptr) return;
  const float distance = engine::Vector3::Distance(GetTargetPosition(), camera->GetTransform().Position());
  // With a start of 60, zoomValue 5, distance 10 and zoomDistanceValue 0.5, the goal is 60 - 5 - 5
  // = 50.
  const float goal = _initialZoom - zoomValue - distance * zoomDistanceValue;
  // A NaN velocity would otherwise feed into every later step and never clear.
  if (std::isnan(_velocity)) _velocity = 0;
  const float dt = static_cast<float>(engine::Time::Current().DeltaTime());
  const float smoothed =
      engine::Mathf::SmoothDamp(camera->FieldOfView(), goal, _velocity, smoothTime, engine::Mathf::Infinity, dt);
  // The goal may lie outside the limits; the result is what gets clamped, and the next frame
  // smooths on from it.
  camera->SetFieldOfView(engine::Mathf::Clamp(smoothed, fovLimits.x, fovLimits.y));
}

void BaseCameraZoom::ResetComponent() {
  if (engine::Camera* camera = _camera.Get()) camera->SetFieldOfView(_initialZoom);
}

}  // namespace vesk
