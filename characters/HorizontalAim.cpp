/*
 * Ties the shared touch and respawn events to the first aim. Wake subscribes to both where the
 * game data holds them, Start lines the widget up with the diver, and OnTouchBegan checks the
 * diver's `gameplayState`, so touches made in other phases pass without effect.
 */
#include "characters/HorizontalAim.h"

#include "characters/PlayerController.h"
#include "game/GameData.h"
#include "variables/VeskEvent.h"

namespace vesk {

namespace {

PlayerController* Player(const GameData* data) {
  return data != nullptr ? dynamic_cast<PlayerController*>(data->player.Get()) : nullptr;
}

}  // namespace

void HorizontalAim::Wake() {
  GameData* data = gameData();
  if (data == nullptr) return;
  if (VeskEvent* began = data->onTouchBegan.Get()) began->BindListener(this, &HorizontalAim::OnTouchBegan);
  if (VeskEvent* respawn = data->onPlayerRespawn.Get()) respawn->BindListener(this, &HorizontalAim::OnPlayerRespawn);
}

void HorizontalAim::Start() {
  const PlayerController* player = Player(gameData());
  if (player == nullptr) return;
  const engine::Vector3 diver = player->GetTransform().Position();
  engine::Transform& self = GetTransform();
  // The widget keeps its own height.
  self.SetPosition({diver.x, self.Position().y, diver.z});
}

void HorizontalAim::OnPlayerRespawn() {
  if (engine::TweenAnimation* animation = tween.Get()) animation->Restart();
}

void HorizontalAim::OnTouchBegan() {
  GameData* data = gameData();
  PlayerController* player = Player(data);
  engine::TweenAnimation* animation = tween.Get();
  if (data == nullptr || !data->IsPlaying() || player == nullptr || animation == nullptr ||
      player->gameplayState != GameplayState::HorizontalAim) {
    return;
  }
  // The swing stops before Next runs the phase subscribers. They still find `isAiming` as it was,
  // because it is set after Next returns.
  animation->Pause();
  player->Next();
  player->isAiming = true;
}

}  // namespace vesk
