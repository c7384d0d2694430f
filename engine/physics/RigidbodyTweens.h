#pragma once
// The rigid-body shortcut tweens, on the tween library's shortcut
// mechanism: the body's position and rotation, and their planar forms (the
// x and y of the position, the turn about z in degrees) for bodies that
// move in the XY plane. Values are written through Rigidbody::SetPosition
// and SetRotation, so the body keeps its velocity. Each tween's target is
// the body itself (its key for queries and kills); a tween whose body was
// destroyed stops silently. Start values are read when the tween starts.
// Main thread only.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/RotateKind.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class Rigidbody;
class TweenManager;

class RigidbodyTweens {
 public:
  static TweenTarget TargetOf(Rigidbody& body);

  static Tween Move(TweenManager& tweens, Rigidbody& body, const Vector3& end, float duration,
                    bool snapping = false);
  // `endEuler` in degrees.
  static Tween Rotate(TweenManager& tweens, Rigidbody& body, const Vector3& endEuler, float duration,
                      RotateKind mode = RotateKind::Fast);
  // The position's x and y; z stays.
  static Tween Move2D(TweenManager& tweens, Rigidbody& body, const Vector2& end, float duration,
                      bool snapping = false);
  // The turn about z, degrees; the other two Euler angles stay.
  static Tween Rotate2D(TweenManager& tweens, Rigidbody& body, float endAngle, float duration);
};

}  // namespace engine
