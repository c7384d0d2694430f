/*
 * Spins the diver while the touch is held and lets the spin fade after release, in fixed physics
 * steps and only in this ability's state. The current speed drives both the rotation and the
 * capsule height. Each rotation also stores an alignment value in the controller, which
 * OnWaterEnter later uses to scale the body's speed.
 */
#include "characters/abilities/FlipAbility.h"

#include <cmath>

#include "characters/CharacterController.h"
#include "characters/BaseInputs.h"
#include "characters/camera/BaseCameraManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/GameData.h"

namespace vesk {

using engine::Mathf;

void FlipAbility::DeclareFields(engine::FieldListBuilder& f) {
  StateAbility::DeclareFields(f);
  f.Add("_totalAngle", &FlipAbility::_totalAngle);
  f.Add("angularVelocity", &FlipAbility::angularVelocity);
  f.Add("inDuration", &FlipAbility::inDuration);
  f.Add("outDuration", &FlipAbility::outDuration);
}

void FlipAbility::Wake() {
  StateAbility::Wake();
  RegisterMessage("OnWaterEnter", [this](const std::any&) { OnWaterEnter(); });
}

void FlipAbility::Execute() {
  const CharacterController* controller = _controller();
  GameData* data = gameData();
  if (controller == nullptr || !controller->isPlayer || data == nullptr) return;
  BaseCameraManager* cameras = nullptr;
  if (data->TryGetManager(cameras)) cameras->SetActiveCamera(kFlipCamera, false, false);
}

void FlipAbility::FixedUpdate() {
  CharacterController* controller = _controller();
  // Outside the state nothing is updated, so the spin speed and capsule height keep their last
  // values.
  if (controller == nullptr || controller->gameplayState != state) return;
  const float s = controller->flippingSpeed;
  const float step = static_cast<float>(engine::Time::Current().FixedDeltaTime());
  const BaseInputs* source = _inputs.Get();
  if (source != nullptr && source->touchDown()) {
    // Reaches full speed s in inDuration seconds: with s = 360, inDuration 0.5 and a step of 0.02,
    // each step adds 14.4 and the cap is reached after 25 steps.
    angularVelocity = Mathf::Min(angularVelocity + s / inDuration * step, s);
    controller->isRotating = true;
  } else {
    angularVelocity -= s / outDuration * step;
    controller->isRotating = false;
  }
  if (const engine::Collider* collider = _collider.Get()) {
    if (auto* capsule = collider->GetGameObject().GetComponent<engine::CapsuleCollider>()) {
      // A zero speed is no spin: 0/0 would reach the physics shape as NaN.
      const float tuck = s > 0.0f ? angularVelocity / s : 0.0f;
      capsule->SetHeight(Mathf::Lerp(kStillHeight, kTuckHeight, tuck));
    }
  }
  if (angularVelocity > 0) {
    Rotate(angularVelocity * step);
  } else {
    // Slowing down can overshoot below zero; resetting it stops the diver from spinning backwards.
    angularVelocity = 0;
  }
}

void FlipAbility::Rotate(float angle) {
  _totalAngle += angle;
  if (engine::Rigidbody* body = _rigidbody.Get()) {
    // The body turns by the negative angle about its own x axis, while _totalAngle counts the same
    // turn as positive.
    body->MoveRotation(body->Rotation() * engine::Quaternion::AngleAxis(-angle, engine::Vector3::right));
  }
  if (CharacterController* controller = _controller()) {
    // Cosine of the pitch: 1 at 0 degrees, 0.5 at 60.
    controller->angle = std::cos(GetTransform().Rotation().eulerAngles().x * Mathf::Deg2Rad);
  }
}

void FlipAbility::OnWaterEnter() {
  const CharacterController* controller = _controller();
  engine::Rigidbody* body = _rigidbody.Get();
  if (controller == nullptr || body == nullptr) return;
  // Scales the entry speed by that cosine, so a steeper pitch loses more speed, but never below
  // the minimum factor.
  body->SetVelocity(body->Velocity() * Mathf::Clamp(controller->angle, kMinWaterSpeedFactor, 1.0f));
}

}  // namespace vesk
