#pragma once
// The base component of every character (the player's diver and the
// opponent's), as the game flow uses it. The characters subsystem fills in
// the behaviour; the game data's `player` and `winner` refer to this type.
//
// Thread: main thread only.

#include "engine/core/FieldList.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class BaseCharacterController : public VeskBehavior {
 public:
  // True for the player's character, false for the opponent's.
  bool isPlayer = false;

  static void DeclareFields(engine::FieldListBuilder& f) {
    VeskBehavior::DeclareFields(f);
    f.Add("isPlayer", &BaseCharacterController::isPlayer);
  }

  // Nothing when already dead; otherwise the character dies and, for the
  // player with a game manager registered, the level fails.
  virtual void Death() = 0;
  // Moves the character's own level state toward Finished and reports the
  // result to the game manager (see the characters subsystem).
  virtual void LevelFinished(bool endLevel) = 0;
};

}  // namespace vesk
