/*
 * Registers the diver as the current player, connects its inputs and, when a dive starts,
 * announces the respawn before it switches the view. Wake calls OnLevelStart itself if play is
 * already under way.
 */
#include "characters/PlayerController.h"

#include "characters/PlayerInputs.h"
#include "characters/camera/BaseCameraManager.h"
#include "feedback/FeedbackDispatcher.h"
#include "game/GameData.h"
#include "variables/VeskEvent.h"

namespace vesk {

void PlayerController::OnValidate() {
  VeskBehavior::OnValidate();
  isPlayer = true;
}

void PlayerController::Wake() {
  CharacterController::Wake();
  // An input source assigned beforehand, such as a replay, is kept; PlayerInputs is the fallback.
  if (!inputs) inputs = GetGameObject().AddComponent<PlayerInputs>();
  isPlayer = true;
  BaseGameData* data = BaseGameData::Instance();
  if (data != nullptr) data->player = this;
  if (BaseInputs* source = inputs.Get()) {
    source->onTouchBegan().BindListener(this, &PlayerController::OnTouchDown);
    source->onTouchEnded().BindListener(this, &PlayerController::OnTouchUp);
  }
  // Comes last, so listeners of the respawn event find `player` already pointing at this diver.
  if (data != nullptr && data->IsPlaying()) OnLevelStart();
}

void PlayerController::OnLevelStart() {
  CharacterController::OnLevelStart();
  BaseGameData* data = BaseGameData::Instance();
  BaseCameraManager* cameras = nullptr;
  if (!isPlayer || data == nullptr || !data->TryGetManager(cameras)) return;
  if (const GameData* game = gameData()) {
    if (VeskEvent* respawn = game->onPlayerRespawn.Get()) respawn->Dispatch();
  }
  FeedbackDispatcher::Execute(FeedbackType::SlowmotionEnd);
  cameras->SetActiveCamera(kAimCamera, false, false);
}

}  // namespace vesk
