#pragma once
// What a value tween needs of its value type beyond + - and * float: the
// length of a change (for speed-based tweens) and snapping to whole units.
// A further value type gets a tween by adding these two overloads for it.

#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

inline float TweenLength(float v) { return std::fabs(v); }
inline float TweenLength(const Vector2& v) { return v.magnitude(); }
inline float TweenLength(const Vector3& v) { return v.magnitude(); }
inline float TweenLength(const Vector4& v) { return v.magnitude(); }
inline float TweenLength(const Color& c) { return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a); }

inline float TweenSnap(float v) { return std::round(v); }
inline Vector2 TweenSnap(const Vector2& v) { return {std::round(v.x), std::round(v.y)}; }
inline Vector3 TweenSnap(const Vector3& v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
inline Vector4 TweenSnap(const Vector4& v) {
  return {std::round(v.x), std::round(v.y), std::round(v.z), std::round(v.w)};
}
// Colours are not snapped: channels are fractions.
inline Color TweenSnap(const Color& c) { return c; }

}  // namespace engine
