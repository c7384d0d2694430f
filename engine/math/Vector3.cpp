/*
 * Implements the 3D vector operations that need more than plain component arithmetic: angles,
 * projections, clamping, and stepping or blending toward a target. SlerpUnclamped and
 * RotateTowards both split a vector into direction and length, turn the direction with TurnUnit,
 * change the length separately and multiply the two again. Both fall back to straight-line motion
 * when either vector is too short to have a direction. SmoothDamp carries its state between calls
 * in the caller's velocity, so the same variable must be passed each time.
 */
#include "engine/math/Vector3.h"

#include <cassert>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Turns unit vector `from` toward unit vector `to` by `angle` radians in their
// common plane. When they are opposite, any perpendicular plane will do; one
// through the y axis is chosen unless `from` lies along it.
Vector3 TurnUnit(const Vector3& from, const Vector3& to, float angle) {
  Vector3 axis = Vector3::Cross(from, to);
  // Nearly equal vectors land here as well as opposite ones. Their angle is close to zero, so the
  // arbitrary axis hardly matters.
  if (axis.sqrMagnitude() < 1e-12f) {
    axis = Vector3::Cross(from, Vector3::up);
    if (axis.sqrMagnitude() < 1e-12f) axis = Vector3::Cross(from, Vector3::right);
  }
  axis = Vector3::Normalize(axis);
  // Rodrigues' rotation of `from` about `axis` (perpendicular to it), turning
  // it toward Cross(axis, from), which points toward `to`.
  const Vector3 ortho = Vector3::Cross(axis, from);
  return from * std::cos(angle) + ortho * std::sin(angle);
}

}  // namespace

float& Vector3::operator[](int index) {
  assert(index >= 0 && index < 3 && "Vector3 index out of range");
  return index == 0 ? x : (index == 1 ? y : z);
}

float Vector3::operator[](int index) const {
  assert(index >= 0 && index < 3 && "Vector3 index out of range");
  return index == 0 ? x : (index == 1 ? y : z);
}

Vector3 Vector3::Normalize(const Vector3& v) {
  const float length = v.magnitude();
  // Shorter vectors give zero, not a blown-up direction or a division by zero.
  if (length > 1e-5f) return v / length;
  return zero;
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  // A (near) zero vector has no direction, so its angle to anything is reported as 0.
  if (denominator < 1e-15f) return 0.0f;
  const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  // The cross product points along `axis` or against it, which decides the sign; the size is still
  // the full angle between the vectors, not the angle as seen along `axis`.
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
  const float sqrLength = onNormal.sqrMagnitude();
  if (sqrLength < 1e-12f) return zero;
  // Dividing by the squared length means `onNormal` need not be unit length: (3, 4, 0) onto (2, 0,
  // 0) is 6 / 4 * 2, giving (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  // For a (near) zero normal Project returns zero, so v comes back unchanged.
  return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& inNormal) {
  // Expects a unit `inNormal`; another length scales the correction by its square.
  return direction - inNormal * (2.0f * Dot(inNormal, direction));
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
  return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
  return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  const float sqrLength = v.sqrMagnitude();
  if (sqrLength > maxLength * maxLength) return v * (maxLength / std::sqrt(sqrLength));
  return v;
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  const float lengthA = a.magnitude();
  const float lengthB = b.magnitude();
  if (lengthA < 1e-5f || lengthB < 1e-5f) return LerpUnclamped(a, b, t);
  const Vector3 unitA = a / lengthA;
  const Vector3 unitB = b / lengthB;
  const float angle = Angle(unitA, unitB) * Mathf::Deg2Rad;
  // The length is blended linearly, apart from the turn. Halfway between lengths 2 and 4 at right
  // angles, the result is turned 45 degrees and has length 3.
  const float length = lengthA + (lengthB - lengthA) * t;
  return TurnUnit(unitA, unitB, angle * t) * length;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 delta = target - current;
  const float sqrDistance = delta.sqrMagnitude();
  // A negative step skips this exit and moves away from the target; without the sign check its
  // square could pass as close enough.
  if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
    return target;
  return current + delta * (maxDistanceDelta / std::sqrt(sqrDistance));
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
  const float lengthCurrent = current.magnitude();
  const float lengthTarget = target.magnitude();
  if (lengthCurrent < 1e-5f || lengthTarget < 1e-5f)
    return MoveTowards(current, target, maxMagnitudeDelta);
  const Vector3 unitCurrent = current / lengthCurrent;
  const Vector3 unitTarget = target / lengthTarget;
  const float angle = Angle(unitCurrent, unitTarget) * Mathf::Deg2Rad;
  // Capped at the full angle so the turn cannot overshoot. There is no lower cap, so a negative
  // maxRadiansDelta turns away from the target.
  const float turn = Mathf::Min(angle, maxRadiansDelta);
  const float length = Mathf::MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
  return TurnUnit(unitCurrent, unitTarget, turn) * length;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& targetIn, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  // Raised to the floor first, because omega divides by it.
  smoothTime = Mathf::Max(Mathf::MinSmoothTime, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - targetIn;
  // Limits speed by limiting the gap the spring sees: maxSpeed 10 with smoothTime 0.5 allows a gap
  // of 5.
  const float maxChange = maxSpeed * smoothTime;
  const float sqrChange = change.sqrMagnitude();
  if (sqrChange > maxChange * maxChange) change = change * (maxChange / std::sqrt(sqrChange));
  // When the gap was shortened this is a nearer, temporary target on the line to the real one.
  const Vector3 target = current - change;
  const Vector3 temp = (currentVelocity + change * omega) * deltaTime;
  // Must come after temp, which needs the old velocity.
  currentVelocity = (currentVelocity - temp * omega) * decay;
  Vector3 output = target + (change + temp) * decay;
  // Tested against targetIn, not the shortened target. A positive dot product means the output
  // lies beyond the real target as seen from `current`.
  if (Dot(targetIn - current, output - targetIn) > 0.0f) {
    // Passed the target: stop on it (see Mathf::SmoothDamp).
    output = targetIn;
    currentVelocity = zero;
  }
  return output;
}

}  // namespace engine
