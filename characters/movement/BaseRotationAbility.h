#pragma once
// Turns the character every physics step: toward its planar velocity
// (Velocity), or by leaning its animated body into horizontal touch drags
// (Strafe: the body object itself does not turn). Both use a fixed
// normalised-interpolation factor per step.
//
// Thread: main thread only.

#include <cstdint>

#include "characters/BaseAbility.h"

namespace vesk {

class BaseRotationAbility : public BaseAbility {
 public:
  enum class RotationType : std::int32_t { Velocity = 0, Strafe = 1 };

  // Touch deltas are in screen widths; strafe turning scales them by this.
  static constexpr float kStrafeDeltaScale = 1000.0f;

  RotationType rotationType = RotationType::Velocity;
  float rotationLerp = 0.1f;
  float strafeRotationFactor = 3;
  // Degrees.
  float strafeRotationMaxAngle = 45;

  static void DeclareFields(engine::FieldListBuilder& f);

 protected:
  void FixedUpdate() override;
};

}  // namespace vesk
