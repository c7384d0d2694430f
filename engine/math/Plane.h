#pragma once
// A plane as a unit normal and a signed distance: the points p with
// Dot(normal, p) + distance == 0. The normal's side is the positive one.

#include "engine/math/Vector3.h"

namespace engine {

struct Ray;

struct Plane {
  Vector3 normal;
  float distance = 0.0f;

  constexpr Plane() = default;
  // `normal` is normalized here.
  Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
  Plane(const Vector3& inNormal, const Vector3& inPoint)
      : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
  // Through three points; the normal follows Cross(b - a, c - a).
  Plane(const Vector3& a, const Vector3& b, const Vector3& c);

  // Signed: positive on the normal's side.
  float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
  // True on the normal's side (points on the plane are not).
  bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
  bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
  Vector3 ClosestPointOnPlane(const Vector3& point) const { return point - normal * GetDistanceToPoint(point); }
  // Whether the ray, taken as a line, meets the plane in front of its origin.
  // `enter` gets the distance along the ray to the meeting point: negative
  // when the plane lies behind the origin, 0 when the ray runs parallel.
  bool Raycast(const Ray& ray, float& enter) const;
  // The same plane seen from the other side.
  Plane flipped() const { return Plane(-normal, -distance); }
};

}  // namespace engine
