#pragma once
// The computer opponent's diver: it starts its dive as soon as it wakes,
// whatever the game state.
//
// Thread: main thread only.

#include "characters/CharacterController.h"

namespace vesk {

class BotController : public CharacterController {
 public:
  static void DeclareFields(engine::FieldListBuilder& f) { CharacterController::DeclareFields(f); }

  void OnValidate() override { VeskBehavior::OnValidate(); }
  void OnTouchDown() {}
  void OnTouchUp() {}

 protected:
  void Wake() override;
};

}  // namespace vesk
