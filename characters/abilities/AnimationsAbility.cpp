/*
 * Extends the base's per-frame update with five more bool parameters, copied straight from the
 * controller's flags after the base has written its own.
 */
#include "characters/abilities/AnimationsAbility.h"

#include <string_view>

#include "characters/CharacterController.h"
#include "framework/VeskExtensions.h"

namespace vesk {

void AnimationsAbility::SetAnimations() {
  BaseAnimationsAbility::SetAnimations();
  const auto* controller = dynamic_cast<const CharacterController*>(_characterController.Get());
  engine::Animator* animator = _animator.Get();
  // The base's early return leaves only the base method, so the same conditions are tested again
  // here before any pointer is used.
  if (!Enabled() || controller == nullptr || animator == nullptr || !_rigidbody) return;
  const auto write = [animator](std::string_view name, bool value) {
    if (VeskExtensions::HasParameter(*animator, name)) animator->SetBool(name, value);
  };
  write("Airborne", controller->isAirborne);
  write("Rotating", controller->isRotating);
  write("Swimming", controller->isSwimming);
  write("Treading", controller->isTreading);
  write("Aim", controller->isAiming);
}

}  // namespace vesk
