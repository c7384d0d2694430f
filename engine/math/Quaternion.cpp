/*
 * Builds rotations from Euler angles, an axis and angle, or directions, reads Euler angles back,
 * and measures and blends rotations. Euler multiplies three AngleAxis turns, and eulerAngles
 * reverses that from a few rotation matrix entries. LookRotation completes an orthonormal basis
 * with cross products and hands it to FromBasis. The clamped blends limit t and pass it to their
 * unclamped forms, while RotateTowards turns a step in degrees into a t for SlerpUnclamped.
 * Blended sums go through Normalize, since a weighted sum of unit quaternions is generally shorter
 * than one.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Wraps degrees into [0, 360), never returning 360 itself through rounding.
float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // Adding 360 to a tiny negative such as -1e-6 rounds to exactly 360 in float, which this turns
  // into 0.
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}

// The quaternion of an orthonormal basis given as its three columns.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
  const float m00 = right.x, m01 = up.x, m02 = forward.x;
  const float m10 = right.y, m11 = up.y, m12 = forward.y;
  const float m20 = right.z, m21 = up.z, m22 = forward.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch takes the square root for one component and divides by s, which is four times that
  // component. Testing the trace and then the largest diagonal entry keeps s well away from zero;
  // a half turn about x, with diagonal (1, -1, -1), has w = 0 and uses the x branch with s = 4.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Quaternion::Normalize(q);
}

}  // namespace

Vector3 Quaternion::eulerAngles() const {
  const Quaternion q = Normalize(*this);
  // Entries of the rotation matrix R = Ry * Rx * Rz that the angles are read
  // from: m12 = -sin(x), m02/m22 give y, m10/m11 give z.
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
  const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  // |cos(x)|, from the two entries it scales; more precise than asin near
  // the poles.
  const float cosX = std::sqrt(m02 * m02 + m22 * m22);
  // cosX is never negative, so ex stays within -90..90 degrees before wrapping; -30 comes back as
  // 330.
  const float ex = std::atan2(-m12, cosX);
  float ey, ez;
  if (cosX > 1e-4f) {
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: only y -+ z is defined; keep z = 0.
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    // With z taken as 0 the matrix is Ry * Rx, where m00 = cos(y) and m20 = -sin(y). Both stay
    // usable here, while m02 and m22 shrink to nothing.
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  return AngleAxis(y, Vector3::up) * AngleAxis(x, Vector3::right) * AngleAxis(z, Vector3::forward);
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
  const Vector3 unit = axis.normalized();
  if (unit.sqrMagnitude() == 0.0f) return identity;
  const float half = angle * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity;
  const Vector3 r = Vector3::Cross(upwards, f).normalized();
  // A zero `upwards` ends up here too, as its cross product is also zero.
  if (r.sqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward, f);
  // f and r are unit length and perpendicular, so u needs no normalizing.
  const Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
  const float d = Vector3::Dot(a, b);
  // Near a half turn both the cross product and 1 + d vanish, so the general formula below would
  // have no axis left to normalize.
  if (d < -0.999999f) {
    // Opposite: half a turn about any axis perpendicular to `from`.
    Vector3 axis = Vector3::Cross(Vector3::right, a);
    // The first cross product vanishes when `a` lies along x; up is then certain to be
    // perpendicular.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin(angle) and w is 1 + cos(angle), which is the wanted
  // half-angle quaternion times 2 * cos(angle / 2). At 90 degrees both are 1, and normalizing
  // gives 0.707 each, the sine and cosine of 45.
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  const float length = std::sqrt(Dot(q, q));
  if (length < 1e-12f) return identity;
  return {q.x / length, q.y / length, q.z / length, q.w / length};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // Rounding can push the dot product of unit quaternions just above 1, where acos gives NaN.
  const float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
  if (d > 0.999999f) return 0.0f;
  return std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
  Quaternion b = bIn;
  float cosine = Dot(a, b);
  // b and -b are the same rotation; flipping to the one nearer `a` takes the short way and keeps
  // theta at 90 degrees or less.
  if (cosine < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosine = -cosine;
  }
  float wa, wb;
  // sinTheta would approach zero here and spoil the divisions below.
  if (cosine > 0.9995f) {
    // Nearly the same rotation: the interpolation is a straight line.
    wa = 1.0f - t;
    wb = t;
  } else {
    const float theta = std::acos(cosine);
    const float sinTheta = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  const float wa = 1.0f - t;
  const float wb = t * sign;
  return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Also keeps the division below from dividing by zero. For 90 degrees apart and a step of 30, t
  // is 1/3; a negative step gives a negative t and turns away from `to`.
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
