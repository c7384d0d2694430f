/*
 * Implements the 2D vector operations that need square roots, trigonometry, asserts or Mathf
 * helpers. Operations that divide by a length first deal with the zero-length case, so they do not
 * produce NaN from a zero vector. SmoothDamp does no smoothing of its own: it lifts its arguments
 * to 3D, calls the Vector3 form and copies the velocity back.
 */
#include "engine/math/Vector2.h"

#include <cassert>

#include "engine/math/Mathf.h"

namespace engine {

float& Vector2::operator[](int index) {
  assert(index >= 0 && index < 2 && "Vector2 index out of range");
  return index == 0 ? x : y;
}

float Vector2::operator[](int index) const {
  assert(index >= 0 && index < 2 && "Vector2 index out of range");
  return index == 0 ? x : y;
}

Vector2 Vector2::Normalize(const Vector2& v) {
  const float length = v.magnitude();
  if (length > 1e-5f) return v / length;
  return zero;
}

float Vector2::Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }

float Vector2::Angle(const Vector2& from, const Vector2& to) {
  const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can take the quotient slightly outside -1..1, where acos returns NaN.
  const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
  // The 2D cross product supplies the sign: from (1, 0) to (0, 1) it is 1, giving +90.
  return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Reflect(const Vector2& direction, const Vector2& inNormal) {
  // `inNormal` has to be unit length for a true mirror image. Direction (1, -1) on normal (0, 1)
  // has dot -1 and gives (1, 1).
  return direction - inNormal * (2.0f * Dot(inNormal, direction));
}

Vector2 Vector2::Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
Vector2 Vector2::Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
  const float sqrLength = v.sqrMagnitude();
  if (sqrLength > maxLength * maxLength) return v * (maxLength / std::sqrt(sqrLength));
  return v;
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
  const Vector2 delta = target - current;
  const float sqrDistance = delta.sqrMagnitude();
  // The step is compared squared, so its sign is checked first: a negative step must not snap to
  // the target but moves away from it. The zero-distance test protects the division below.
  if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
    return target;
  return current + delta * (maxDistanceDelta / std::sqrt(sqrDistance));
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& targetIn, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  // The 3-component form with z = 0 gives the same arithmetic.
  Vector3 velocity(currentVelocity.x, currentVelocity.y, 0.0f);
  const Vector3 result = Vector3::SmoothDamp(Vector3(current.x, current.y, 0.0f), Vector3(targetIn.x, targetIn.y, 0.0f),
                                             velocity, smoothTime, maxSpeed, deltaTime);
  // The caller has to keep this velocity and pass it back on the next call.
  currentVelocity = {velocity.x, velocity.y};
  return {result.x, result.y};
}

}  // namespace engine
