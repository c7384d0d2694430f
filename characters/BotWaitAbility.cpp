/*
 * Ends the opponent's waiting phase, either during Start or when the player's respawn event
 * arrives; both ways go through Next.
 */
#include "characters/BotWaitAbility.h"

#include "characters/CharacterController.h"
#include "characters/PlayerController.h"
#include "game/DivingPlatform.h"
#include "game/GameData.h"
#include "variables/VeskEvent.h"

namespace vesk {

void BotWaitAbility::Start() {
  StateAbility::Start();
  GameData* data = gameData();
  if (data == nullptr) return;
  const auto* player = dynamic_cast<const PlayerController*>(data->player.Get());
  const CharacterController* controller = _controller();
  const DivingPlatform* platform = controller != nullptr ? controller->platform.Get() : nullptr;
  // The respawn event may already have passed when this diver starts, so a player found aiming
  // counts as respawned.
  if (player != nullptr && player->gameplayState == GameplayState::Aim && platform != nullptr && platform->score > 0) {
    Next();
  }
  if (VeskEvent* respawn = data->onPlayerRespawn.Get()) respawn->BindListener(this, &BotWaitAbility::Next);
}

void BotWaitAbility::Next() {
  CharacterController* controller = _controller();
  // The event can arrive in any phase; without this test it would cut another phase short.
  if (controller != nullptr && controller->gameplayState == state) controller->Next();
}

}  // namespace vesk
