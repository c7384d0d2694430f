#pragma once
// The player's diver. When it wakes it becomes the game data's `player` and,
// during a match (a respawn), starts its dive at once; each dive start with
// a camera manager in the scene raises `onPlayerRespawn`, plays the
// SlowmotionEnd feedback and switches to the virtual camera "Aim".
//
// Thread: main thread only.

#include "characters/CharacterController.h"

namespace vesk {

class PlayerController : public CharacterController {
 public:
  static constexpr const char* kAimCamera = "Aim";

  static void DeclareFields(engine::FieldListBuilder& f) { CharacterController::DeclareFields(f); }

  void OnValidate() override;
  void OnLevelStart() override;
  void OnTouchDown() {}
  void OnTouchUp() {}

 protected:
  void Wake() override;
};

}  // namespace vesk
