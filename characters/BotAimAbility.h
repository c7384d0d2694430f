#pragma once
// The opponent's aim choice in the `BotAim` phase: a random point of
// interest of the loaded scenes, scattered by the platform's `randomness`
// on the world's left and forward axes, turned into progress targets by the
// diver's AimAbility; then the next phase. Without any point of interest the
// targets stay as they are.
//
// Thread: main thread only.

#include "characters/StateAbility.h"

namespace vesk {

class BotAimAbility : public StateAbility {
 public:
  static void DeclareFields(engine::FieldListBuilder& f) { StateAbility::DeclareFields(f); }
  void Execute() override;
};

}  // namespace vesk
