#pragma once
// The lock clamp for a crowd: each lock is set when any member (in its own
// axes) is beyond that limit, and all four locks of the crowd ability are
// written every frame, so those of an unclamped axis are cleared.
//
// Thread: main thread only.

#include "characters/movement/BaseClampMoveAbility.h"

namespace vesk {

class BaseCharacterController;
class BaseCrowdMoveAbility;

class BaseCrowdClampMoveAbility : public BaseClampMoveAbility {
 public:
  static void DeclareFields(engine::FieldListBuilder& f) { BaseClampMoveAbility::DeclareFields(f); }

  using BaseClampMoveAbility::GetPosition;
  // The member's coordinate along its own axis.
  virtual float GetPosition(Axis axis, BaseCharacterController& member);

 protected:
  void Start() override;
  void Update() override;

  engine::Handle<BaseCrowdMoveAbility> _crowdMoveAbility;
};

}  // namespace vesk
