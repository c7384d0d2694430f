/*
 * Turns the object about world up at a speed that a tween raises from zero. A reset puts back the
 * rotation taken at wake and starts the ramp again; each update runs the base step first and then
 * turns the object by the speed the ramp has reached. The tween writes `_speed` and the turn reads
 * it.
 */
#include "characters/camera/BaseCameraRotateAround.h"

#include "engine/core/Time.h"
#include "engine/tween/EngineTweens.h"

namespace vesk {

void BaseCameraRotateAround::DeclareFields(engine::FieldListBuilder& f) {
  BaseCameraComponent::DeclareFields(f);
  f.Add("speed", &BaseCameraRotateAround::speed);
  f.Add("isIndependantUpdate", &BaseCameraRotateAround::isIndependantUpdate);
}

void BaseCameraRotateAround::OnValidate() {
  BaseCameraComponent::OnValidate();
  showTarget = false;
  targetType = TargetType::None;
}

void BaseCameraRotateAround::Wake() {
  // Kept before the base wake, whose set-up of a scene target resets.
  _initialRotation = GetTransform().Rotation();
  BaseCameraComponent::Wake();
}

void BaseCameraRotateAround::Update() {
  BaseCameraComponent::Update();
  RotateAround();
}

void BaseCameraRotateAround::ResetComponent() {
  GetTransform().SetRotation(_initialRotation);
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  // A ramp still running would keep writing `_speed` alongside the new one.
  tweens.KillById(kRampId);
  _speed = 0;
  // The tween can outlive the component, so its callback holds a handle and does nothing once the
  // component is gone.
  const engine::Handle<BaseCameraRotateAround> self(this);
  tweens
      .Virtual(0.0f, speed, kRampDuration,
               [self](float value) {
                 if (BaseCameraRotateAround* component = self.Get()) component->_speed = value;
               })
      .SetId(kRampId)
      .SetUpdate(isIndependantUpdate);
}

void BaseCameraRotateAround::RotateAround() {
  if (!CanExecute()) return;
  const engine::Time& time = engine::Time::Current();
  const double dt = isIndependantUpdate ? time.UnscaledDeltaTime() : time.DeltaTime();
  // At full speed 1, a frame of 0.02 s turns the object by -30 * 1 * 0.02 = -0.6 degrees.
  GetTransform().Rotate(engine::Vector3::up, -kDegreesPerSpeed * _speed * static_cast<float>(dt), engine::Space::World);
}

}  // namespace vesk
