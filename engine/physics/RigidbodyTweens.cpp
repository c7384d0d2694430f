/*
 * Builds position and rotation tweens for a rigid body from a getter and a setter lambda, which
 * share a handle to the body by value. Both look the handle up at each call, so they may outlive
 * the body: the getter then gives zero or identity and the setter does nothing. The planar forms
 * animate only some components and take the others from the body at each write.
 */
#include "engine/physics/RigidbodyTweens.h"

#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Getters and setters hold a handle, so nothing touches a destroyed body.
struct Access {
  Handle<Rigidbody> handle;
  Rigidbody* Get() const { return handle.Get(); }
};

}  // namespace

TweenTarget RigidbodyTweens::TargetOf(Rigidbody& body) { return TweenTarget::Of(body); }

Tween RigidbodyTweens::Move(TweenManager& tweens, Rigidbody& body, const Vector3& end, float duration,
                            bool snapping) {
  const Access a{Handle<Rigidbody>(&body)};
  return tweens
      .To<Vector3>(
          TargetOf(body), [a] { return a.Get() ? a.Get()->Position() : Vector3::zero; },
          [a](const Vector3& v) {
            if (Rigidbody* b = a.Get()) b->SetPosition(v);
          },
          end, duration)
      .SetSnapping(snapping);
}

Tween RigidbodyTweens::Rotate(TweenManager& tweens, Rigidbody& body, const Vector3& endEuler, float duration,
                              RotateKind mode) {
  const Access a{Handle<Rigidbody>(&body)};
  // The end is given as Euler angles but the lambdas exchange quaternions, so this goes through
  // the manager's own Rotate, which also takes the mode.
  return tweens.Rotate(
      TargetOf(body), [a] { return a.Get() ? a.Get()->Rotation() : Quaternion::identity; },
      [a](const Quaternion& q) {
        if (Rigidbody* b = a.Get()) b->SetRotation(q);
      },
      endEuler, duration, mode);
}

Tween RigidbodyTweens::Move2D(TweenManager& tweens, Rigidbody& body, const Vector2& end, float duration,
                              bool snapping) {
  const Access a{Handle<Rigidbody>(&body)};
  return tweens
      .To<Vector2>(
          TargetOf(body),
          [a] {
            const Vector3 p = a.Get() ? a.Get()->Position() : Vector3::zero;
            return Vector2(p.x, p.y);
          },
          [a](const Vector2& v) {
            // z is read at each write, not captured at the start, so a change of z made during the
            // tween is kept.
            if (Rigidbody* b = a.Get()) b->SetPosition(Vector3(v.x, v.y, b->Position().z));
          },
          end, duration)
      .SetSnapping(snapping);
}

Tween RigidbodyTweens::Rotate2D(TweenManager& tweens, Rigidbody& body, float endAngle, float duration) {
  const Access a{Handle<Rigidbody>(&body)};
  // The angle is tweened as a plain number: from 10 to 350 it passes through 180 instead of
  // turning back by 20 degrees.
  return tweens.To<float>(
      TargetOf(body), [a] { return a.Get() ? a.Get()->Rotation().eulerAngles().z : 0.0f; },
      [a](const float& angle) {
        if (Rigidbody* b = a.Get()) {
          const Vector3 euler = b->Rotation().eulerAngles();
          b->SetRotation(Quaternion::Euler(euler.x, euler.y, angle));
        }
      },
      endAngle, duration);
}

}  // namespace engine
