#pragma once
// The transform shortcut tweens: position, local position, rotation and local
// rotation (in the four rotate modes), scale and uniform scale, and the punch
// and shake of the local position, rotation and scale. Each tween's target
// is the transform itself (its key for queries and kills) and stops silently
// once the transform's object is destroyed. Built on the manager's shortcut
// mechanism (TweenManager::To, Rotate, Punch, Shake), as further engine
// models build theirs. Main thread only.

#include "engine/math/Vector3.h"
#include "engine/tween/RotateKind.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class Transform;
class TweenManager;

class TransformTweens {
 public:
  // The identity and liveness of `transform` as a tween target.
  static TweenTarget TargetOf(Transform& transform);

  static Tween Move(TweenManager& tweens, Transform& transform, const Vector3& end, float duration,
                    bool snapping = false);
  static Tween LocalMove(TweenManager& tweens, Transform& transform, const Vector3& end, float duration,
                         bool snapping = false);
  // `endEuler` in degrees.
  static Tween Rotate(TweenManager& tweens, Transform& transform, const Vector3& endEuler, float duration,
                      RotateKind mode = RotateKind::Fast);
  static Tween LocalRotate(TweenManager& tweens, Transform& transform, const Vector3& endEuler, float duration,
                           RotateKind mode = RotateKind::Fast);
  // Local scale.
  static Tween Scale(TweenManager& tweens, Transform& transform, const Vector3& end, float duration);
  static Tween Scale(TweenManager& tweens, Transform& transform, float end, float duration);

  // Punches and shakes end at the value the transform has when they start.
  // Rotations are in degrees about the local axes.
  static Tween PunchPosition(TweenManager& tweens, Transform& transform, const Vector3& punch, float duration,
                             int vibrato = 10, float elasticity = 1.0f, bool snapping = false);
  static Tween PunchRotation(TweenManager& tweens, Transform& transform, const Vector3& punch, float duration,
                             int vibrato = 10, float elasticity = 1.0f);
  static Tween PunchScale(TweenManager& tweens, Transform& transform, const Vector3& punch, float duration,
                          int vibrato = 10, float elasticity = 1.0f);
  static Tween ShakePosition(TweenManager& tweens, Transform& transform, float duration, const Vector3& strength,
                             int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                             bool fadeOut = true);
  static Tween ShakeRotation(TweenManager& tweens, Transform& transform, float duration, const Vector3& strength,
                             int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
  static Tween ShakeScale(TweenManager& tweens, Transform& transform, float duration, const Vector3& strength,
                          int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
};

}  // namespace engine
