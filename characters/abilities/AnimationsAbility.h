#pragma once
// The diver's animation feed: the base's three parameters, then "Airborne",
// "Rotating", "Swimming", "Treading" and "Aim" from the diver's flags, each
// only when the animator has it.
//
// Thread: main thread only.

#include "characters/abilities/BaseAnimationsAbility.h"

namespace vesk {

class AnimationsAbility : public BaseAnimationsAbility {
 public:
  static void DeclareFields(engine::FieldListBuilder& f) { BaseAnimationsAbility::DeclareFields(f); }

  void SetAnimations() override;
};

}  // namespace vesk
