/*
 * Plays the opponent's touches by comparing the diver's aim progress with its targets on each
 * frame.
 */
#include "characters/BotInputs.h"

#include "characters/BotController.h"
#include "game/GameData.h"

namespace vesk {

void BotInputs::Wake() {
  _rigidbody = GetComponent<engine::Rigidbody>();
  _bot = GetComponent<BotController>();
}

void BotInputs::Update() {
  const BotController* bot = _bot.Get();
  if (gameData() == nullptr || bot == nullptr || bot->characterState == CharacterState::Dead) return;
  switch (bot->gameplayState) {
    case GameplayState::Aim:
      // Zero progress means the marker has not left yet, so only a press is considered; above
      // zero, only a release.
      if (bot->verticalProgress <= 0) {
        if (bot->horizontalProgress >= bot->horizontalTarget) touchDown(true);
      } else if (bot->verticalProgress >= bot->verticalTarget) {
        touchDown(false);
      }
      break;
    case GameplayState::Flipping:
      // Repeating this each frame is harmless, since touchDown dispatches only on a change.
      touchDown(true);
      break;
    default:
      break;
  }
}

}  // namespace vesk
