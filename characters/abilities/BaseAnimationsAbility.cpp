/*
 * Copies physics and character state into animator parameters once per frame, after a single check
 * at start. Update calls the virtual SetAnimations, so a subclass adds parameters by overriding
 * that method and calling this one first.
 */
#include "characters/abilities/BaseAnimationsAbility.h"

#include <algorithm>

#include "characters/BaseCharacterController.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/VeskExtensions.h"

namespace vesk {

void BaseAnimationsAbility::Start() {
  BaseAbility::Start();
  CheckAnimatorParameters();
}

void BaseAnimationsAbility::Update() { SetAnimations(); }

void BaseAnimationsAbility::CheckAnimatorParameters() {
  engine::Animator* animator = _animator.Get();
  if (animator == nullptr) return;
  for (const engine::AnimatorClipInfo& info : animator->GetCurrentAnimatorClipInfo(0)) {
    // Entries without a clip are passed over, and the break leaves after the first usable one, so
    // the layer is restarted at most once.
    if (info.clip != nullptr) {
      VeskExtensions::PlayAtRandomTime(*animator, info.clip->Name(), 0);
      break;
    }
  }
  const std::string owner = GetGameObject().ToString();
  if (!VeskExtensions::HasParameter(*animator, "Velocity")) {
    engine::Log::Info(owner + " animator doesn't have 'Velocity' float parameter", this);
  }
  if (!VeskExtensions::HasParameter(*animator, "Grounded")) {
    engine::Log::Info(owner + " animator doesn't have 'Grounded' bool parameter", this);
  }
  if (!VeskExtensions::HasParameter(*animator, "Dead")) {
    engine::Log::Info(owner + " animator doesn't have 'Dead' bool parameter", this);
  }
}

engine::Vector3 BaseAnimationsAbility::GetVelocity() const {
  // Works on a local copy, so clearing an axis changes the reported speed and not the body's
  // motion.
  engine::Vector3 velocity = _velocity();
  if (velocityIgnoreAxis.x) velocity.x = 0;
  if (velocityIgnoreAxis.y) velocity.y = 0;
  if (velocityIgnoreAxis.z) velocity.z = 0;
  return velocity;
}

void BaseAnimationsAbility::SetAnimations() {
  const BaseCharacterController* controller = _characterController.Get();
  engine::Animator* animator = _animator.Get();
  if (!Enabled() || controller == nullptr || animator == nullptr || !_rigidbody) return;
  if (VeskExtensions::HasParameter(*animator, "Velocity")) {
    // With y ignored, a velocity of (3, -8, 4) gives 5; (0, -8, 0) gives 0 and is raised to
    // minVelocity, so a pure fall does not count as speed.
    animator->SetFloat("Velocity", std::max(GetVelocity().magnitude(), minVelocity));
  }
  if (VeskExtensions::HasParameter(*animator, "Grounded")) {
    animator->SetBool("Grounded", controller->groundedState == GroundedState::Grounded);
  }
  if (VeskExtensions::HasParameter(*animator, "Dead")) {
    animator->SetBool("Dead", controller->characterState == CharacterState::Dead);
  }
}

}  // namespace vesk
