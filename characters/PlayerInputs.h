#pragma once
// The player's input source: copies the game data's touch variables (written
// by the TouchManager) every frame, through the properties so that edges
// raise the character's own events. Does nothing in a frame without game data.
//
// Thread: main thread only.

#include "characters/BaseInputs.h"

namespace vesk {

class PlayerInputs : public BaseInputs {
 public:
  static void DeclareFields(engine::FieldListBuilder& f) { BaseInputs::DeclareFields(f); }

 protected:
  void Update() override;
};

}  // namespace vesk
