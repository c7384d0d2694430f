#pragma once
// Spins the diver about its own x axis while a finger is held in its phase
// and shortens its capsule into a tuck: the spin rate builds up to the
// diver's `flippingSpeed` over `inDuration` and falls back over
// `outDuration` after release, in physics steps. Entering the water keeps
// more speed the straighter the body is. For the player's diver the phase
// entry switches the camera to "Flip".
//
// Tests only the phase: a dead diver still in the phase keeps spinning.
// Thread: main thread only.

#include "characters/StateAbility.h"

namespace vesk {

class FlipAbility : public StateAbility {
 public:
  static constexpr const char* kFlipCamera = "Flip";
  // Capsule height at rest and at full spin (units).
  static constexpr float kStillHeight = 2.0f;
  static constexpr float kTuckHeight = 1.0f;
  // Share of the entry speed kept by a horizontal body.
  static constexpr float kMinWaterSpeedFactor = 0.3f;

  // Degrees turned so far; kept, not read.
  float _totalAngle = 0;
  // Degrees per second.
  float angularVelocity = 0;
  // Seconds to spin up from 0 to flippingSpeed and down again.
  float inDuration = 0.5f;
  float outDuration = 1.5f;

  static void DeclareFields(engine::FieldListBuilder& f);

  void Execute() override;
  // Turns the body by `angle` degrees about its own left axis and writes the
  // cosine of its pitch to the controller's `angle`.
  void Rotate(float angle);
  // Handler of the scene message "OnWaterEnter".
  void OnWaterEnter();

 protected:
  void Wake() override;
  void FixedUpdate() override;
};

}  // namespace vesk
