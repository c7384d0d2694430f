#include "characters/BotController.h"

#include "characters/PlayerInputs.h"
#include "variables/VeskEvent.h"

namespace vesk {

void BotController::Wake() {
  CharacterController::Wake();
  // The same fallback as the player's: the template is expected to carry
  // its own opponent source.
  if (!inputs) inputs = GetGameObject().AddComponent<PlayerInputs>();
  if (BaseInputs* source = inputs.Get()) {
    source->onTouchBegan().BindListener(this, &BotController::OnTouchDown);
    source->onTouchEnded().BindListener(this, &BotController::OnTouchUp);
  }
  OnLevelStart();
}

}  // namespace vesk
