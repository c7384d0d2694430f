#pragma once
// The first level's hints: pauses the game in slow motion at the moments the
// player must act and names the hint in the game data's `instructions`
// (0 HoldToAim, 1 ReleaseToJump, 2 HoldToFlip, -1 none). `slowmotion` counts
// the diver's pauses and their ends; each new diver starts at 0.
//
// Start: when the diver has an AimAbility (which must start first), the
// aim targets are computed from the goal target, so the pauses come where
// the aim would hit it.
//
// Thread: main thread only.

#include "characters/StateAbility.h"

namespace vesk {

class TutorialAbility : public StateAbility {
 public:
  // Height above which the flip hint may show (units).
  static constexpr float kFlipHintHeight = 16.5f;

  int slowmotion = 0;

  static void DeclareFields(engine::FieldListBuilder& f) {
    StateAbility::DeclareFields(f);
    f.Add("slowmotion", &TutorialAbility::slowmotion);
  }

  // One step further; the slow motion restarts (end first, then start).
  void SlowmotionStart();
  // One step further; the hint is cleared and the slow motion ends.
  void SlowmotionEnd();

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetInstructions(int value);
};

}  // namespace vesk
