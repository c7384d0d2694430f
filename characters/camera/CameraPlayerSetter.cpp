/*
 * Gives the camera components on this object a new target when the respawn event is raised: Start
 * binds the listener, and Refresh reads the player from the game data at that moment.
 */
#include "characters/camera/CameraPlayerSetter.h"

#include "characters/BaseCharacterController.h"
#include "characters/camera/BaseCameraComponent.h"
#include "game/GameData.h"
#include "variables/VeskEvent.h"

namespace vesk {

void CameraPlayerSetter::Start() {
  GameData* data = gameData();
  if (data == nullptr) return;
  if (VeskEvent* event = data->onPlayerRespawn.Get()) event->BindListener(this, &CameraPlayerSetter::Refresh);
}

void CameraPlayerSetter::Refresh() {
  const GameData* data = gameData();
  BaseCharacterController* player = data != nullptr ? data->player.Get() : nullptr;
  // Without a player there is no transform to hand over.
  if (player == nullptr) return;
  // The components are gathered afresh on each call, so ones added after Start are included.
  for (BaseCameraComponent* component : GetGameObject().GetComponents<BaseCameraComponent>()) {
    if (component->targetType == BaseCameraComponent::TargetType::Player) component->SetupTarget(&player->GetTransform());
  }
}

}  // namespace vesk
