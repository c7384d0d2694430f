/*
 * Eases a rotation toward a target once per physics step, in one of two modes that share
 * `rotationLerp`. Velocity mode turns this object; Strafe mode turns the separate `_character`
 * transform in its local space.
 */
#include "characters/movement/BaseRotationAbility.h"

#include "characters/BaseCharacterController.h"
#include "characters/BaseInputs.h"
#include "engine/math/Mathf.h"

namespace vesk {

void BaseRotationAbility::DeclareFields(engine::FieldListBuilder& f) {
  BaseAbility::DeclareFields(f);
  f.Add("rotationType", &BaseRotationAbility::rotationType);
  f.Add("rotationLerp", &BaseRotationAbility::rotationLerp);
  f.Add("strafeRotationFactor", &BaseRotationAbility::strafeRotationFactor);
  f.Add("strafeRotationMaxAngle", &BaseRotationAbility::strafeRotationMaxAngle);
}

void BaseRotationAbility::FixedUpdate() {
  if (!CanExecute()) return;
  if (rotationType == RotationType::Velocity) {
    const engine::Vector3 velocity = characterController()->velocity;
    // A zero vector has no direction to look along, so a standing character keeps its last facing.
    if (velocity == engine::Vector3{}) return;
    engine::Transform& transform = GetTransform();
    transform.SetRotation(
        engine::Quaternion::Lerp(transform.Rotation(), engine::Quaternion::LookRotation(velocity), rotationLerp));
    return;
  }
  engine::Transform* body = _character.Get();
  if (body == nullptr) return;
  // With the defaults, a drag of 0.01 screen widths gives 0.01 * 3 * 1000 = 30 degrees; 0.02 would
  // give 60 and is held to 45.
  const float angle =
      engine::Mathf::Clamp(inputs()->touchDeltaPosition().x * strafeRotationFactor * kStrafeDeltaScale,
                           -strafeRotationMaxAngle, strafeRotationMaxAngle);
  const engine::Vector3 euler = body->LocalEulerAngles();
  body->SetLocalRotation(
      engine::Quaternion::Lerp(body->LocalRotation(), engine::Quaternion::Euler(euler.x, angle, euler.z), rotationLerp));
}

}  // namespace vesk
