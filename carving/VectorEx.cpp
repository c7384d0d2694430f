/*
 * Converts between world floats and scaled integer points, and builds normalised lines in either
 * unit. Both ToVector2i forms go through ToInt64, which holds the range rules.
 */
#include "carving/VectorEx.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace vesk {

std::int64_t VectorEx::ToInt64(float value) {
  const float scaled = value * float2int64;
  // Tested first because NaN fails both range comparisons and would reach the cast, which is
  // undefined for it. Infinities saturate below. In range, 1.5 becomes 150000.
  if (std::isnan(scaled)) return 0;
  if (scaled >= static_cast<float>(kMaxUnits)) return kMaxUnits;
  if (scaled <= -static_cast<float>(kMaxUnits)) return -kMaxUnits;
  return static_cast<std::int64_t>(scaled);
}

ClipperLib::IntPoint VectorEx::ToVector2i(const engine::Vector2& p) {
  return ClipperLib::IntPoint(ToInt64(p.x), ToInt64(p.y));
}

ClipperLib::IntPoint VectorEx::ToVector2i(const engine::Vector3& p) {
  return ClipperLib::IntPoint(ToInt64(p.x), ToInt64(p.y));
}

engine::Vector3 VectorEx::ToVector3f(const ClipperLib::IntPoint& p) {
  return {static_cast<float>(p.X) / float2int64, static_cast<float>(p.Y) / float2int64, 0.0f};
}

engine::Vector2 VectorEx::ToVector2f(const ClipperLib::IntPoint& p) {
  return {static_cast<float>(p.X) / float2int64, static_cast<float>(p.Y) / float2int64};
}

VectorEx::Line::Line(const engine::Vector2& p1, const engine::Vector2& p2) {
  const float dx = p2.x - p1.x;
  const float dy = p2.y - p1.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  a = -dy / length;
  b = dx / length;
  c = -(a * p1.x + b * p1.y);
  angle = std::atan2(dy, dx) * engine::Mathf::Rad2Deg;
}

VectorEx::Line::Line(const ClipperLib::IntPoint& p1, const ClipperLib::IntPoint& p2) {
  // Subtracting as integers before the conversion keeps small differences between large
  // coordinates exact.
  const float dx = static_cast<float>(p2.X - p1.X);
  const float dy = static_cast<float>(p2.Y - p1.Y);
  const float length = std::sqrt(dx * dx + dy * dy);
  a = -dy / length;
  b = dx / length;
  c = -(a * static_cast<float>(p1.X) + b * static_cast<float>(p1.Y));
}

// The result is in the line's own unit, so a line built from integer points needs p in integer
// units too. The line from (1, 0) to (1, 2) has a = -1, b = 0, c = 1, so (4, 0) is 3 away.
float VectorEx::Line::GetDistance(const engine::Vector2& p) const { return std::fabs(a * p.x + b * p.y + c); }

}  // namespace vesk
