#pragma once
// Marks the diver as swimming at its first water entry (the scene message
// "OnWaterEnter") and kills it 1.5 s of real time later, so slow motion does
// not stretch the wait. The delayed call holds the diver weakly: a diver
// removed before then is simply not killed.
//
// Thread: main thread only.

#include "characters/StateAbility.h"

namespace vesk {

class SwimmingAbility : public StateAbility {
 public:
  // Seconds of unscaled time between the water entry and the death.
  static constexpr float kDrowningDelay = 1.5f;

  static void DeclareFields(engine::FieldListBuilder& f) { StateAbility::DeclareFields(f); }

  // Every entry after the first is ignored.
  void OnWaterEnter();

 protected:
  void Wake() override;
};

}  // namespace vesk
