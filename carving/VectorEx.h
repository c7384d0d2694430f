#pragma once
// Conversions between world units and the integer points that the polygon
// operations work in: a world length times float2int64 (100000), computed in
// single precision and truncated toward zero. Integer units keep the boolean
// operations exact; the factor gives 0.01 mm resolution.

#include <cstdint>

#include <polyclipping/clipper.hpp>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace vesk {

class VectorEx {
 public:
  static constexpr float float2int64 = 100000.0f;

  static ClipperLib::IntPoint ToVector2i(const engine::Vector2& p);
  // z is ignored.
  static ClipperLib::IntPoint ToVector2i(const engine::Vector3& p);
  static engine::Vector3 ToVector3f(const engine::Vector2& p) { return {p.x, p.y, 0.0f}; }
  static engine::Vector3 ToVector3f(const ClipperLib::IntPoint& p);
  static engine::Vector2 ToVector2f(const ClipperLib::IntPoint& p);
  // A world length in integer units, truncated toward zero. Beyond
  // +-kMaxUnits (1e10 world units, far outside any level) the result
  // saturates and NaN gives 0, so a broken brush cannot overflow the
  // conversion or leave the range the polygon operations accept.
  static constexpr std::int64_t kMaxUnits = 1'000'000'000'000'000;
  static std::int64_t ToInt64(float value);

  static float Cross(const engine::Vector2& a, const engine::Vector2& b) { return a.x * b.y - a.y * b.x; }
  static engine::Vector2 Cross(const engine::Vector2& a, float s) { return {s * a.y, -s * a.x}; }

  // The normalised line through two points: a x + b y + c = 0.
  struct Line {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    // Direction of p1 -> p2 in degrees; 0 for the integer form.
    float angle = 0.0f;

    Line() = default;
    Line(const engine::Vector2& p1, const engine::Vector2& p2);
    Line(const ClipperLib::IntPoint& p1, const ClipperLib::IntPoint& p2);
    // Distance of p from the line.
    float GetDistance(const engine::Vector2& p) const;
  };
};

}  // namespace vesk
