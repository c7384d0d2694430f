#pragma once
// Hands every new player diver to the camera components of its own object
// whose target type is Player, disabled ones included.
//
// Thread: main thread only.

#include "framework/VeskBehavior.h"

namespace vesk {

class CameraPlayerSetter : public VeskBehavior {
 public:
  static void DeclareFields(engine::FieldListBuilder& f) { VeskBehavior::DeclareFields(f); }

  // SetupTarget(the game data's player) on each Player component of this
  // object; nothing without a player diver.
  void Refresh();

 protected:
  // Binds Refresh to the game data's onPlayerRespawn.
  void Start() override;
};

}  // namespace vesk
