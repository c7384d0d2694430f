#pragma once
// How the level-track kit tells a character from anything else that
// touches it: the object's layer must be in the game data's
// playerLayerMask, and the character is the first BaseCharacterController
// on the object or its parents.
//
// Thread: main thread only.

#include "characters/BaseCharacterController.h"
#include "engine/core/GameObject.h"
#include "framework/VeskExtensions.h"
#include "game/GameData.h"
#include "variables/VeskLayerMask.h"

namespace vesk {

struct PlayerLayerTest {
  // False without game data or without a layer-mask variable.
  static bool Passes(const GameData* data, const engine::GameObject& object) {
    if (data == nullptr || !data->playerLayerMask.Exists()) return false;
    return VeskExtensions::IsInLayerMask(object, data->playerLayerMask->value());
  }
  static BaseCharacterController* CharacterOf(const engine::GameObject& object) {
    return object.GetComponentInParent<BaseCharacterController>();
  }
};

}  // namespace vesk
