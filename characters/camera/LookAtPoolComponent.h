#pragma once
// Turns its own object toward the world origin (the pool), then adds
// `offset` to its Euler angles. It acts once it has a target: the player
// diver or winner by its target type, or else the level's goal target.
//
// Thread: main thread only.

#include "characters/camera/BaseCameraComponent.h"

namespace vesk {

class LookAtPoolComponent : public BaseCameraComponent {
 public:
  // Degrees added to the look rotation's Euler angles (default: 10 more pitch).
  engine::Vector3 offset{10, 0, 0};

  static void DeclareFields(engine::FieldListBuilder& f);

  void ResetComponent() override { BaseCameraComponent::ResetComponent(); }
  virtual void FollowPosition();

 protected:
  void Wake() override { BaseCameraComponent::Wake(); }
  void Update() override;
};

}  // namespace vesk
