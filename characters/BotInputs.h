#pragma once
// The opponent's input source: presses when the aim pointer's progress
// reaches the opponent's horizontal target (before the marker has started),
// releases when the marker's progress reaches the vertical target, and holds
// the touch through the whole `Flipping` phase. Never writes a movement.
// Needs a BotController on its own object; does nothing without game data or
// on a dead opponent.
//
// Thread: main thread only.

#include "characters/BaseInputs.h"
#include "engine/physics/Rigidbody.h"

namespace vesk {

class BotController;

class BotInputs : public BaseInputs {
 public:
  static void DeclareFields(engine::FieldListBuilder& f) { BaseInputs::DeclareFields(f); }

 protected:
  void Wake() override;
  void Update() override;

 private:
  engine::Handle<BotController> _bot;
  engine::Handle<engine::Rigidbody> _rigidbody;
};

}  // namespace vesk
