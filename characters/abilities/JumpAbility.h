#pragma once
// Launches the diver, when its phase starts, on a ballistic arc that lands
// on the controller's `target`, leaving at an angle taken from the body's
// pitch; also the relaunch that the level's bouncing obstacles call. A
// target that no arc reaches (a non-finite launch speed) skips the launch
// with a warning naming the diver, so nothing that is not a number reaches
// physics.
//
// Thread: main thread only.

#include "characters/StateAbility.h"
#include "engine/math/Vector3.h"

namespace vesk {

class JumpAbility : public StateAbility {
 public:
  static void DeclareFields(engine::FieldListBuilder& f) { StateAbility::DeclareFields(f); }

  // Degrees, from the x angle of a world rotation (0..90 or 270..360):
  // clamp(fmod(|90 - pitch|, 90), 5, 85).
  static float LaunchAngle(float pitchDegrees);
  // The launch speed (m/s) that carries a body from `from` to `target` at
  // `angleDegrees` under gravity `g` (m/s², positive); not finite when no
  // arc exists.
  static float LaunchSpeed(float angleDegrees, const engine::Vector3& from, const engine::Vector3& target, float g);

  // Launch toward the controller's `target`, then `isAirborne`.
  void Execute() override;
  // Sets the body's velocity (gravity on) so it flies from where it is to
  // the world point `target` leaving at `initialAngle` degrees; nothing for
  // a dead diver or without a rigid body.
  virtual void Jump(float initialAngle, const engine::Vector3& target);
};

}  // namespace vesk
