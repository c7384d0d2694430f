/*
 * Vector4's out-of-line members: indexed access, normalizing, clamped interpolation, and minimum
 * and maximum taken per component.
 */
#include "engine/math/Vector4.h"

#include <cassert>

#include "engine/math/Mathf.h"

namespace engine {

// With NDEBUG the assert is gone, and an index outside 0..2 yields w.
float& Vector4::operator[](int index) {
  assert(index >= 0 && index < 4 && "Vector4 index out of range");
  return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
}

float Vector4::operator[](int index) const {
  assert(index >= 0 && index < 4 && "Vector4 index out of range");
  return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
}

// A NaN length fails the test too, so it also gives zero. (0, 3, 0, 4) has length 5 and becomes
// (0, 0.6, 0, 0.8).
Vector4 Vector4::normalized() const {
  const float length = magnitude();
  if (length > 1e-5f) return *this / length;
  return zero;
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::Min(const Vector4& a, const Vector4& b) {
  return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
}

Vector4 Vector4::Max(const Vector4& a, const Vector4& b) {
  return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
}

float Vector4::Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }

}  // namespace engine
