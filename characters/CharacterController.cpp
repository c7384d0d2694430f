/*
 * Runs a diver through its list of phases and handles its death. OnLevelStart rewinds the list,
 * and each Next stores the new phase before raising OnGameplayChange, so listeners can read
 * gameplayState. Falling below the limit leads to Death, which schedules a respawn on the
 * platform.
 */
#include "characters/CharacterController.h"

#include "engine/tween/EngineTweens.h"
#include "game/GameData.h"
#include "game/GameInstance.h"

#include "game/DivingPlatform.h"

namespace vesk {

void CharacterController::DeclareFields(engine::FieldListBuilder& f) {
  BaseCharacterController::DeclareFields(f);
  f.Add("color", &CharacterController::color);
  f.Add("platform", &CharacterController::platform);
  f.Add("index", &CharacterController::index);
  f.Add("gameplays", &CharacterController::gameplays);
  f.Add("gameplayState", &CharacterController::gameplayState);
  f.Add("target", &CharacterController::target);
  f.Add("verticalProgress", &CharacterController::verticalProgress);
  f.Add("horizontalProgress", &CharacterController::horizontalProgress);
  f.Add("flippingSpeed", &CharacterController::flippingSpeed);
  f.Add("isAirborne", &CharacterController::isAirborne);
  f.Add("isRotating", &CharacterController::isRotating);
  f.Add("isSwimming", &CharacterController::isSwimming);
  f.Add("isTreading", &CharacterController::isTreading);
  f.Add("isAiming", &CharacterController::isAiming);
  f.Add("angle", &CharacterController::angle);
  f.Add("horizontalTarget", &CharacterController::horizontalTarget);
  f.Add("verticalTarget", &CharacterController::verticalTarget);
}

void CharacterController::Wake() {
  BaseCharacterController::Wake();
  // The key comes from the stored flag, before a subclass sets it.
  if (const std::shared_ptr<GameInstance> instance = gameInstance()) instance->players[isPlayer ? 0 : 1] = this;
}

void CharacterController::OnLevelStart() {
  BaseCharacterController::OnLevelStart();
  // Next increments first, so -1 makes gameplays[0] the first phase.
  index = -1;
  Next();
}

void CharacterController::Next() {
  ++index;
  // Past the end the last phase stays and no event is raised: with three phases, a call at index 2
  // gives 3 and returns.
  if (index < 0 || static_cast<std::size_t>(index) >= gameplays.size()) return;
  gameplayState = gameplays[static_cast<std::size_t>(index)];
  OnGameplayChange.Invoke();
}

void CharacterController::Update() {
  BaseCharacterController::Update();
  // Holds on every frame below the limit; the Dead test in Death lets only the first call through.
  if (GetTransform().Position().y < kFallLimit) Death();
}

// Does not call the base version, so a player's death here does not fail the level.
void CharacterController::Death() {
  if (characterState == CharacterState::Dead) return;
  characterState = CharacterState::Dead;
  if (DivingPlatform* spawner = platform.Get()) {
    const engine::Handle<DivingPlatform> weak(spawner);
    // The call is tied to the platform, not the diver, so OnRemoved killing the diver's own tweens
    // leaves the respawn pending. The weak handle covers a platform that is gone by then.
    engine::EngineTweens::Current().DelayedCall(
        kRespawnDelay,
        [weak] {
          if (DivingPlatform* alive = weak.Get()) alive->Respawn();
        },
        true, engine::TweenTarget::Of(*spawner));
  }
  if (onDeath.Count() > 0) onDeath.Invoke();
}

}  // namespace vesk
