#pragma once
// A rotation as a quaternion (x, y, z, w). Rotations follow the engine's
// left-handed space: a positive angle about an axis turns clockwise as seen
// from the axis's tip looking back at the origin. So a positive angle about
// +y turns +z toward +x, about +x turns +y toward +z (forward tips down), and
// about +z turns +x toward +y.
//
// A default-constructed quaternion is all zero, not the identity. The zero
// value is kept as it is on construction, copy and storage (some stored poses
// rely on it); rotating a vector by it leaves the vector unchanged, and
// normalizing it gives the identity.

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static const Quaternion identity;

  // Euler angles in degrees, each in [0, 360), such that
  // Euler(eulerAngles()) is this rotation. x comes back in [0, 90] or
  // [270, 360). At x = +-90 the z turn is folded into y.
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& degrees) { *this = Euler(degrees); }
  // The unit quaternion in this direction; the identity for a (near) zero one.
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  void Set(float x_, float y_, float z_, float w_) { x = x_; y = y_; z = z_; w = w_; }

  // Degrees; applied z first, then x, then y: Euler(x, y, z) =
  // AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // `angle` in degrees about `axis` (normalized here; a zero axis gives the
  // identity).
  static Quaternion AngleAxis(float angle, const Vector3& axis);
  // The rotation whose +z points along `forward` and whose +y lies in the
  // plane of `forward` and `upwards`. A zero forward gives the identity; an
  // `upwards` parallel to forward gives the shortest turn of +z onto forward.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
  // The shortest rotation turning direction `from` onto direction `to`.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  static Quaternion Normalize(const Quaternion& q);
  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // The conjugate: the inverse of a unit rotation.
  static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
  // The angle in degrees (0..180) of the rotation from a to b (q and -q are
  // 0 apart); 0 when |Dot| is above 1 - 1e-6.
  static float Angle(const Quaternion& a, const Quaternion& b);
  // Spherical interpolation the short way round; t clamped to [0, 1].
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Component-wise interpolation the short way round, normalized; t clamped
  // to [0, 1].
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Turns `from` toward `to` by at most maxDegreesDelta degrees.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// The rotation `b` followed by `a` (a * b applied to v is a * (b * v)).
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v; `q` is taken as a unit rotation (the zero quaternion leaves v as
// it is).
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
  const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
          (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
          (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

// Near-equal: Dot above 1 - 1e-6. Two zero quaternions are not equal under
// this test, and neither are q and -q (use Angle for "same rotation");
// ExactlyEqual compares the components.
constexpr bool operator==(const Quaternion& a, const Quaternion& b) { return Quaternion::Dot(a, b) > 0.999999f; }
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }
constexpr bool ExactlyEqual(const Quaternion& a, const Quaternion& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace engine
