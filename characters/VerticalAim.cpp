/*
 * Chains three events into one aim step: a gameplay change into the aim state plays the tween,
 * each tween update copies its progress to the player, and the touch release pauses the tween and
 * advances the player. Each handler looks the player up anew, so no pointer is kept between
 * events.
 */
#include "characters/VerticalAim.h"

#include "characters/PlayerController.h"
#include "game/GameData.h"
#include "variables/VeskEvent.h"

namespace vesk {

namespace {

// Yields null for missing data, an empty player handle or another player type, so callers need a
// single test.
PlayerController* Player(const GameData* data) {
  return data != nullptr ? dynamic_cast<PlayerController*>(data->player.Get()) : nullptr;
}

}  // namespace

void VerticalAim::Wake() {
  if (GameData* data = gameData()) {
    if (VeskEvent* respawn = data->onPlayerRespawn.Get()) respawn->BindListener(this, &VerticalAim::OnPlayerRespawn);
  }
}

void VerticalAim::Start() {
  Subscribe();
  if (GameData* data = gameData()) {
    if (VeskEvent* ended = data->onTouchEnded.Get()) ended->BindListener(this, &VerticalAim::OnTouchEnded);
  }
  if (engine::TweenAnimation* animation = tween.Get()) animation->onUpdate.Add([this] { OnTweenUpdate(); }, this);
}

void VerticalAim::Subscribe() {
  if (PlayerController* player = Player(gameData())) player->OnGameplayChange.Add([this] { OnGameplayChange(); }, this);
}

void VerticalAim::OnPlayerRespawn() {
  Subscribe();
  if (engine::TweenAnimation* animation = tween.Get()) {
    // Restart rewinds the tween but also sets it running; the pause holds it at its start until
    // OnGameplayChange plays it.
    animation->Restart();
    animation->Pause();
  }
}

void VerticalAim::OnGameplayChange() {
  const PlayerController* player = Player(gameData());
  engine::TweenAnimation* animation = tween.Get();
  if (player != nullptr && animation != nullptr && player->gameplayState == GameplayState::VerticalAim) {
    animation->Play();
  }
}

void VerticalAim::OnTweenUpdate() {
  PlayerController* player = Player(gameData());
  const engine::TweenAnimation* animation = tween.Get();
  if (player != nullptr && animation != nullptr) {
    player->verticalProgress = animation->tween.ElapsedDirectionalPercentage();
  }
}

void VerticalAim::OnTouchEnded() {
  GameData* data = gameData();
  PlayerController* player = Player(data);
  if (data == nullptr || !data->IsPlaying() || player == nullptr ||
      player->gameplayState != GameplayState::VerticalAim) {
    return;
  }
  if (engine::TweenAnimation* animation = tween.Get()) animation->Pause();
  // The target is stored before Next(), so code reacting to the state change already finds it.
  player->target = GetTransform().Position();
  player->Next();
  player->isAiming = false;
}

}  // namespace vesk
