#pragma once
// The diver: the controller that owns one dive's ordered phases
// (`gameplays`, `Next`, `OnGameplayChange`), the aim results the abilities
// share, and the diver's death, after which its platform puts the next diver
// on the board 1 s of real time later. Reports no level result.
//
// Each diver enters itself in the per-run record's `players` map when it
// wakes (key 0 when the stored `isPlayer` is true, 1 otherwise).
//
// Thread: main thread only.

#include <vector>

#include "characters/BaseCharacterController.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "variables/GameplayState.h"

namespace vesk {

class DivingPlatform;

class CharacterController : public BaseCharacterController {
 public:
  // Seconds of unscaled time between the death and the platform's respawn.
  static constexpr float kRespawnDelay = 1.0f;
  // World height below which a diver dies.
  static constexpr float kFallLimit = -50.0f;

  // The diver's colour; the goal target flashes from it.
  engine::Color color;
  // The platform that spawned the diver; written right after the spawn.
  engine::Handle<DivingPlatform> platform;
  // Position of the current phase in `gameplays`; -1 before the first.
  int index = 0;
  std::vector<GameplayState> gameplays;
  GameplayState gameplayState = GameplayState::HorizontalAim;
  // Invoked by Next after each phase change; entries owned by their subscriber.
  engine::CallbackList<> OnGameplayChange;
  // The aimed landing point (world).
  engine::Vector3 target;
  float verticalProgress = 0;
  float horizontalProgress = 0;
  // Degrees per second.
  float flippingSpeed = 360;
  bool isAirborne = false;
  bool isRotating = false;
  // Set by the swimming ability when the diver first enters the water.
  bool isSwimming = false;
  bool isTreading = false;
  bool isAiming = false;
  // The cosine of the body's pitch.
  float angle = 0;
  // Progress values to aim for; -1 for none.
  float horizontalTarget = -1;
  float verticalTarget = -1;
  // Invoked at death, before the respawn delay runs out.
  engine::CallbackList<> onDeath;

  static void DeclareFields(engine::FieldListBuilder& f);

  void OnLevelStart() override;
  void OnLevelComplete() override { BaseCharacterController::OnLevelComplete(); }
  // Nothing when already dead; otherwise Dead, the platform's respawn
  // scheduled on unscaled time (skipped when the platform is gone by then),
  // then `onDeath`.
  void Death() override;
  // Advances to the next phase; past the end only `index` grows.
  void Next();

 protected:
  void Wake() override;
  void Update() override;
};

}  // namespace vesk
