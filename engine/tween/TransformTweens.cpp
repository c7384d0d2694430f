/*
 * Builds tweens that read and write a transform's position, rotation or scale. The methods wrap
 * the transform in a handle, build a getter and a setter around it, and pass both with the
 * transform's target to the manager's To, Rotate, Punch or Shake. Nothing is kept here: the
 * tween's state lives behind the returned handle, on which callers set further options. Getters
 * fall back to a neutral value and setters do nothing once the transform is gone.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Getters and setters capture a handle, not the pointer, so nothing touches a
// destroyed transform even if a tween outlives its liveness check.
struct Access {
  // Lambdas copy this struct, so they stay valid after the method that built them returns.
  Handle<Transform> handle;
  Transform* Get() const { return handle.Get(); }
};

}  // namespace

TweenTarget TransformTweens::TargetOf(Transform& transform) { return TweenTarget::Of(transform); }

// Works on the world position, while LocalMove works on the position relative to the parent.
Tween TransformTweens::Move(TweenManager& tweens, Transform& transform, const Vector3& end, float duration,
                            bool snapping) {
  const Access a{Handle<Transform>(&transform)};
  // SetSnapping returns a reference to the temporary handle; returning by value copies the handle
  // before that temporary ends.
  return tweens
      .To<Vector3>(
          TargetOf(transform), [a] { return a.Get() ? a.Get()->Position() : Vector3::zero; },
          [a](const Vector3& v) {
            // The handle is resolved on each call and the pointer is not kept between calls, since
            // the transform may be destroyed in between.
            if (Transform* t = a.Get()) t->SetPosition(v);
          },
          end, duration)
      .SetSnapping(snapping);
}

// Getter and setter must use the same space; reading the local position but writing the world one
// would make a parented transform jump.
Tween TransformTweens::LocalMove(TweenManager& tweens, Transform& transform, const Vector3& end, float duration,
                                 bool snapping) {
  const Access a{Handle<Transform>(&transform)};
  return tweens
      .To<Vector3>(
          TargetOf(transform), [a] { return a.Get() ? a.Get()->LocalPosition() : Vector3::zero; },
          [a](const Vector3& v) {
            if (Transform* t = a.Get()) t->SetLocalPosition(v);
          },
          end, duration)
      .SetSnapping(snapping);
}

// Uses the manager's Rotate rather than To because the values are quaternions while the end is
// given in Euler angles, and the mode must be passed along with them.
Tween TransformTweens::Rotate(TweenManager& tweens, Transform& transform, const Vector3& endEuler, float duration,
                              RotateKind mode) {
  const Access a{Handle<Transform>(&transform)};
  return tweens.Rotate(
      TargetOf(transform), [a] { return a.Get() ? a.Get()->Rotation() : Quaternion::identity; },
      [a](const Quaternion& q) {
        if (Transform* t = a.Get()) t->SetRotation(q);
      },
      endEuler, duration, mode);
}

// The same as Rotate but on the local rotation, for both reading and writing.
Tween TransformTweens::LocalRotate(TweenManager& tweens, Transform& transform, const Vector3& endEuler,
                                   float duration, RotateKind mode) {
  const Access a{Handle<Transform>(&transform)};
  return tweens.Rotate(
      TargetOf(transform), [a] { return a.Get() ? a.Get()->LocalRotation() : Quaternion::identity; },
      [a](const Quaternion& q) {
        if (Transform* t = a.Get()) t->SetLocalRotation(q);
      },
      endEuler, duration, mode);
}

Tween TransformTweens::Scale(TweenManager& tweens, Transform& transform, const Vector3& end, float duration) {
  const Access a{Handle<Transform>(&transform)};
  // The fallback is one rather than zero, as a scale of one leaves size unchanged.
  return tweens.To<Vector3>(
      TargetOf(transform), [a] { return a.Get() ? a.Get()->LocalScale() : Vector3::one; },
      [a](const Vector3& v) {
        if (Transform* t = a.Get()) t->SetLocalScale(v);
      },
      end, duration);
}

Tween TransformTweens::Scale(TweenManager& tweens, Transform& transform, float end, float duration) {
  // A uniform end of 2 becomes (2, 2, 2); the other overload does the rest.
  return Scale(tweens, transform, Vector3(end, end, end), duration);
}

namespace {

// Shared by the punch and shake of the position. The access is taken by reference but captured by
// value, so the returned function does not depend on the caller's local.
std::function<Vector3()> LocalPositionGetter(const Access& a) {
  return [a] { return a.Get() ? a.Get()->LocalPosition() : Vector3::zero; };
}
std::function<void(const Vector3&)> LocalPositionSetter(const Access& a) {
  return [a](const Vector3& v) {
    if (Transform* t = a.Get()) t->SetLocalPosition(v);
  };
}
// Punch and shake work on Vector3 values, so rotation goes through Euler angles here and not
// through quaternions as in LocalRotate.
std::function<Vector3()> LocalEulerGetter(const Access& a) {
  return [a] { return a.Get() ? a.Get()->LocalEulerAngles() : Vector3::zero; };
}
std::function<void(const Vector3&)> LocalEulerSetter(const Access& a) {
  return [a](const Vector3& v) {
    if (Transform* t = a.Get()) t->SetLocalEulerAngles(v);
  };
}
// Shared by the punch and shake of the scale, with the same fallback as the Scale tween.
std::function<Vector3()> LocalScaleGetter(const Access& a) {
  return [a] { return a.Get() ? a.Get()->LocalScale() : Vector3::one; };
}
std::function<void(const Vector3&)> LocalScaleSetter(const Access& a) {
  return [a](const Vector3& v) {
    if (Transform* t = a.Get()) t->SetLocalScale(v);
  };
}

}  // namespace

// The punch is an offset on the local position, not an end value to move to. Snapping is not an
// argument of the manager's Punch, so it is set on the returned handle.
Tween TransformTweens::PunchPosition(TweenManager& tweens, Transform& transform, const Vector3& punch,
                                     float duration, int vibrato, float elasticity, bool snapping) {
  const Access a{Handle<Transform>(&transform)};
  return tweens
      .Punch(TargetOf(transform), LocalPositionGetter(a), LocalPositionSetter(a), punch, duration, vibrato,
             elasticity)
      .SetSnapping(snapping);
}

// Has no snapping option, unlike PunchPosition; the same goes for PunchScale.
Tween TransformTweens::PunchRotation(TweenManager& tweens, Transform& transform, const Vector3& punch,
                                     float duration, int vibrato, float elasticity) {
  const Access a{Handle<Transform>(&transform)};
  return tweens.Punch(TargetOf(transform), LocalEulerGetter(a), LocalEulerSetter(a), punch, duration, vibrato,
                      elasticity);
}

// The punch is in units of scale: it acts on the local scale itself and is not a factor.
Tween TransformTweens::PunchScale(TweenManager& tweens, Transform& transform, const Vector3& punch,
                                  float duration, int vibrato, float elasticity) {
  const Access a{Handle<Transform>(&transform)};
  return tweens.Punch(TargetOf(transform), LocalScaleGetter(a), LocalScaleSetter(a), punch, duration, vibrato,
                      elasticity);
}

// The order of snapping and fadeOut matters: both are bools, so a swapped pair compiles without
// complaint. The fade goes to Shake, the snapping to the returned handle.
Tween TransformTweens::ShakePosition(TweenManager& tweens, Transform& transform, float duration,
                                     const Vector3& strength, int vibrato, float randomness, bool snapping,
                                     bool fadeOut) {
  const Access a{Handle<Transform>(&transform)};
  return tweens
      .Shake(TargetOf(transform), LocalPositionGetter(a), LocalPositionSetter(a), duration, strength, vibrato,
             randomness, fadeOut)
      .SetSnapping(snapping);
}

// Strength is given per axis in degrees. Shakes take duration before strength, whereas punches
// take the punch vector before the duration.
Tween TransformTweens::ShakeRotation(TweenManager& tweens, Transform& transform, float duration,
                                     const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
  const Access a{Handle<Transform>(&transform)};
  return tweens.Shake(TargetOf(transform), LocalEulerGetter(a), LocalEulerSetter(a), duration, strength, vibrato,
                      randomness, fadeOut);
}

// A strength of zero on an axis is how a caller leaves that axis out, for instance (1, 0, 0) to
// shake the width alone.
Tween TransformTweens::ShakeScale(TweenManager& tweens, Transform& transform, float duration,
                                  const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
  const Access a{Handle<Transform>(&transform)};
  return tweens.Shake(TargetOf(transform), LocalScaleGetter(a), LocalScaleSetter(a), duration, strength, vibrato,
                      randomness, fadeOut);
}

}  // namespace engine
