#pragma once
// Holds the opponent in its `Wait` phase until the player's next respawn,
// or ends it at once when the opponent's new diver starts while the
// player's diver aims and the opponent has scored.
//
// Thread: main thread only.

#include "characters/StateAbility.h"

namespace vesk {

class BotWaitAbility : public StateAbility {
 public:
  static void DeclareFields(engine::FieldListBuilder& f) { StateAbility::DeclareFields(f); }
  void Execute() override {}
  // The controller's Next, only while the diver is in this ability's phase.
  void Next();

 protected:
  void Start() override;
};

}  // namespace vesk
