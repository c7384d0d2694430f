/*
 * Solves the ballistic arc once and hands the body a single velocity, after which gravity carries
 * it. Execute turns the body's pitch into an angle with LaunchAngle; Jump gets the matching speed
 * from LaunchSpeed, builds the velocity in the y-z plane and swings it toward the target. Only the
 * player's diver also raises the jump feedback.
 */
#include "characters/abilities/JumpAbility.h"

#include <cmath>

#include "characters/CharacterController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "feedback/FeedbackDispatcher.h"
#include "feedback/FeedbackRuntimeObject.h"
#include "feedback/ParticleEffectsData.h"

namespace vesk {

using engine::Mathf;
using engine::Vector3;

// Pitch 30 gives 60, pitch 300 gives 210 mod 90 = 30, and 0 or 90 gives 0, raised to 5. The clamp
// keeps LaunchSpeed away from the tangent's pole at 90.
float JumpAbility::LaunchAngle(float pitchDegrees) {
  return Mathf::Clamp(std::fmod(std::fabs(90.0f - pitchDegrees), 90.0f), 5.0f, 85.0f);
}

float JumpAbility::LaunchSpeed(float angleDegrees, const Vector3& from, const Vector3& target, float g) {
  const float a = angleDegrees * Mathf::Deg2Rad;
  const float d = Vector3::Distance(Vector3(from.x, 0, from.z), Vector3(target.x, 0, target.z));
  // Height of the straight launch line above the target at distance d, which the fall must use up.
  // At 45 degrees, d = 10, equal heights and g = 9.81 it is 10 and the speed about 9.9; a negative
  // value makes the root NaN.
  const float drop = from.y - target.y + d * std::tan(a);
  return (1.0f / std::cos(a)) * std::sqrt(0.5f * g * d * d / drop);
}

void JumpAbility::Execute() {
  CharacterController* controller = _controller();
  if (controller == nullptr) return;
  Jump(LaunchAngle(GetTransform().Rotation().eulerAngles().x), controller->target);
  controller->isAirborne = true;
}

void JumpAbility::Jump(float initialAngle, const Vector3& target) {
  if (_characterState() == CharacterState::Dead) return;
  engine::Rigidbody* body = _rigidbody.Get();
  if (body == nullptr) return;
  const Vector3 position = GetTransform().Position();
  const float v = LaunchSpeed(initialAngle, position, target, engine::Physics::Gravity().magnitude());
  // Tested before the body is touched, so a refused jump leaves its gravity and velocity as they
  // were.
  if (!std::isfinite(v)) {
    engine::Log::Warning("No jump arc reaches the target of " + GetGameObject().Name(), this);
    return;
  }
  const float a = initialAngle * Mathf::Deg2Rad;
  const Vector3 launch(0, v * std::sin(a), v * std::cos(a));
  // The angle is unsigned, so the x side supplies the sign: an offset of (-5, 0, 5) gives 45, then
  // -45.
  float theta = Vector3::Angle(Vector3::forward, Vector3(target.x - position.x, 0, target.z - position.z));
  if (!(position.x < target.x)) theta = -theta;
  body->SetUseGravity(true);
  body->SetVelocity(engine::Quaternion::AngleAxis(theta, Vector3::up) * launch);

  const BaseCharacterController* controller = _characterController.Get();
  if (controller == nullptr || !controller->isPlayer) return;
  if (const auto feedback = FeedbackDispatcher::Execute(FeedbackType::Jump)) {
    feedback->GetParticleData()->SetPosition(position);
  }
}

}  // namespace vesk
