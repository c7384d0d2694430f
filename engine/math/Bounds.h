#pragma once
// An axis-aligned box held as its centre and extents (half the size), in
// whatever space the caller uses (renderer and collider bounds are in world
// space). A default-constructed box is the empty box at the origin: centre
// and size zero. Extents are expected to be zero or positive.

#include "engine/math/Vector3.h"

namespace engine {

struct Ray;

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  void SetSize(const Vector3& size) { extents = size * 0.5f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  // The box from `min` to `max` (each at most the other on every axis).
  void SetMinMax(const Vector3& min, const Vector3& max);

  // Grows the box, as little as needed, to enclose a point or another box.
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  // Adds `amount` to the size on every axis (half of it on each side).
  void Expand(float amount);
  void Expand(const Vector3& amount);

  // Faces included.
  bool Contains(const Vector3& point) const;
  // The point of the box nearest to `point`: the point itself when inside.
  Vector3 ClosestPoint(const Vector3& point) const;
  // Squared distance from the box to `point`; 0 inside.
  float SqrDistance(const Vector3& point) const;
  // Boxes that touch intersect.
  bool Intersects(const Bounds& other) const;
  // Whether the ray meets the box; `distance` gets the distance along the
  // ray's direction to the entry point (0 when the origin is inside).
  bool IntersectRay(const Ray& ray, float& distance) const;
  bool IntersectRay(const Ray& ray) const;
};

// Centres and extents equal by Vector3's operator==.
constexpr bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

}  // namespace engine
