/*
 * Runs one path-following step per physics tick, with `spline` as the state: while it refers to a
 * path the step steers, and clearing it ends the following. Steering before the last sample
 * changes rotation alone; the end phase also writes the move ability's offset, which is zeroed
 * again on leaving the path.
 */
#include "characters/movement/BaseSplineAbility.h"

#include <cmath>

#include "characters/movement/BaseMoveAbility.h"
#include "characters/movement/SplinePath.h"
#include "engine/core/Log.h"

namespace vesk {

void BaseSplineAbility::DeclareFields(engine::FieldListBuilder& f) {
  BaseAbility::DeclareFields(f);
  f.Add("splineMovementFactor", &BaseSplineAbility::splineMovementFactor);
  f.Add("splineRotationLerp", &BaseSplineAbility::splineRotationLerp);
}

void BaseSplineAbility::Start() {
  BaseAbility::Start();
  _moveAbility = GetComponent<BaseMoveAbility>();
  if (!_moveAbility) engine::Log::Warning("No BaseMoveAbility found", this);
  // Only x is kept, so rotating this vector gives a purely sideways shift from the path, whichever
  // way the character faces.
  _splineInitialPosition = {GetTransform().Position().x, 0, 0};
}

void BaseSplineAbility::FixedUpdate() { FollowSpline(); }

void BaseSplineAbility::SetMovementOffset(const engine::Vector3& offset) {
  if (BaseMoveAbility* move = _moveAbility.Get()) move->movementOffset = offset;
}

void BaseSplineAbility::FollowSpline() {
  const SplinePath* path = SplinePath::Of(spline);
  if (!CanExecute() || path == nullptr) {
    // Clearing the offset here keeps a sideways slide from an earlier step from carrying on
    // without a path.
    SetMovementOffset(engine::Vector3{});
    return;
  }
  engine::Rigidbody& body = *_rigidbody;
  engine::Transform& transform = GetTransform();
  body.SetAngularVelocity(engine::Vector3{});
  const engine::Vector3 position = transform.Position();
  const engine::Quaternion rotation = transform.Rotation();
  // One unit ahead of the character, with the lane offset taken out, so the nearest sample is
  // searched around the path itself and not around the lane beside it.
  const engine::Vector3 probe = position + transform.Forward() - rotation * _splineInitialPosition;
  const SplinePath::Sample sample = path->GetCloserPoint(probe);

  if (!path->IsLastPoint(sample)) {
    // The lane offset goes back in, so the character aims at its own lane; dropping y keeps it
    // from pitching on slopes.
    engine::Vector3 heading = sample.position + rotation * _splineInitialPosition - position;
    heading.y = 0;
    transform.SetRotation(
        engine::Quaternion::Slerp(rotation, engine::Quaternion::LookRotation(heading), splineRotationLerp));
    return;
  }

  const engine::Transform* last = path->GetLastPoint();
  if (last == nullptr) {
    spline = nullptr;
    SetMovementOffset(engine::Vector3{});
    return;
  }
  const engine::Quaternion lastRotation = last->Rotation();
  const bool aligned = rotation == lastRotation || engine::Quaternion::Angle(rotation, lastRotation) < kAlignedAngle;
  if (!aligned) transform.SetRotation(engine::Quaternion::Slerp(rotation, lastRotation, splineRotationLerp));

  const engine::Vector3 lastPosition = last->Position();
  // The last point is still in front of the character, so it keeps turning but does not slide yet.
  if (transform.InverseTransformPoint(lastPosition).z > 0) return;

  const engine::Vector3 lane = lastPosition + lastRotation * _splineInitialPosition;
  // Both points are measured along the last point's own x axis. With unit scale, a lane at -1.5
  // and a character at -1.3 give a gap of -0.2, and the default factor 10 makes the offset -2
  // along that axis.
  const float gap = last->InverseTransformPoint(lane).x - last->InverseTransformPoint(position).x;
  if (std::fabs(gap) >= kLaneTolerance) {
    SetMovementOffset(lastRotation * engine::Vector3{gap * splineMovementFactor, 0, 0});
    return;
  }
  if (!aligned) return;
  body.SetAngularVelocity(engine::Vector3{});
  SetMovementOffset(engine::Vector3{});
  transform.SetRotation(lastRotation);
  spline = nullptr;
}

}  // namespace vesk
