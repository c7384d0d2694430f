#pragma once
// A 2D rectangle: its corner at the smallest x and y, plus width and height,
// in the caller's units (canvas pixels, normalized viewport). Width and
// height may be negative (xMax is then below xMin); Contains and Overlaps
// treat such a rect as the same area with its sides swapped.

#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  void SetPosition(const Vector2& p) { x = p.x; y = p.y; }
  void SetSize(const Vector2& s) { width = s.x; height = s.y; }
  // Moves the centre, keeping the size.
  void SetCenter(const Vector2& c) { x = c.x - width * 0.5f; y = c.y - height * 0.5f; }
  // Edge setters keep the opposite edge where it is.
  void SetXMin(float value) { width += x - value; x = value; }
  void SetYMin(float value) { height += y - value; y = value; }
  void SetXMax(float value) { width = value - x; }
  void SetYMax(float value) { height = value - y; }

  // Min edges included, max edges excluded; a negative width or height is
  // handled as the same area.
  bool Contains(const Vector2& point) const;
  // Whether the two areas share any interior (edges touching do not count).
  bool Overlaps(const Rect& other) const;
  // The point at normalized coordinates (0..1 on each axis) inside the rect.
  constexpr Vector2 NormalizedToPoint(const Vector2& normalized) const {
    return {x + width * normalized.x, y + height * normalized.y};
  }
};

constexpr bool operator==(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

}  // namespace engine
