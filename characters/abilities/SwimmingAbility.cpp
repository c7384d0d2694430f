/*
 * Turns the first water entry into a delayed death, with the controller's isSwimming as the guard
 * against repeats.
 */
#include "characters/abilities/SwimmingAbility.h"

#include "characters/CharacterController.h"
#include "engine/core/GameObject.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTarget.h"

namespace vesk {

void SwimmingAbility::Wake() {
  StateAbility::Wake();
  RegisterMessage("OnWaterEnter", [this](const std::any&) { OnWaterEnter(); });
}

void SwimmingAbility::OnWaterEnter() {
  CharacterController* controller = _controller();
  if (controller == nullptr || controller->isSwimming) return;
  // Set before the call is scheduled, so a second entry during the wait cannot queue another
  // death.
  controller->isSwimming = true;
  const engine::Handle<CharacterController> diver(controller);
  engine::EngineTweens::Current().DelayedCall(
      kDrowningDelay,
      [diver] {
        // The handle is resolved when the delay ends, not when it is captured.
        if (CharacterController* alive = diver.Get()) alive->Death();
      },
      true, engine::TweenTarget::Of(*controller));
}

}  // namespace vesk
