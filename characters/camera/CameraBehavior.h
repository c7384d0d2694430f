#pragma once
// The game's single-rig camera; it keeps the base behaviour unchanged.
//
// Thread: main thread only.

#include "characters/camera/BaseCameraBehavior.h"

namespace vesk {

class CameraBehavior : public BaseCameraBehavior {
 public:
  static void DeclareFields(engine::FieldListBuilder& f) { BaseCameraBehavior::DeclareFields(f); }

  void FollowPosition() override { BaseCameraBehavior::FollowPosition(); }
  void FollowRotation() override { BaseCameraBehavior::FollowRotation(); }
  void WinRotation() override { BaseCameraBehavior::WinRotation(); }

 protected:
  void Update() override { BaseCameraBehavior::Update(); }
};

}  // namespace vesk
