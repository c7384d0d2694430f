#pragma once
// The diver component on the root of a diver template, as the game flow
// uses it. Each diver enters itself in the per-run record's `players` map
// when it wakes (key 0 the player's, 1 the opponent's).
//
// Thread: main thread only.

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "framework/interfaces/BaseCharacterController.h"

namespace vesk {

class DivingPlatform;

class CharacterController : public BaseCharacterController {
 public:
  // The platform that spawned the diver; written right after the spawn.
  engine::Handle<DivingPlatform> platform;
  // The diver's colour; the goal target flashes from it.
  engine::Color color;
  // Set by the swimming ability when the diver first enters the water.
  bool isSwimming = false;

  // Nothing when already dead; otherwise the diver dies, its platform's
  // respawn is scheduled 1 s later in unscaled time and its death callbacks
  // run at once. Reports no level result.
  void Death() override = 0;
};

}  // namespace vesk
