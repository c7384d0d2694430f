/*
 * Builds a plane from three points and finds where a ray crosses one.
 */
#include "engine/math/Plane.h"

#include <cmath>

#include "engine/math/Ray.h"

namespace engine {

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float along = Vector3::Dot(ray.direction, normal);
  // Putting origin + t * direction into the plane equation gives t = from / along. Plane y = 0,
  // origin y 5, direction y -1: -5 / -1 = 5.
  const float from = -Vector3::Dot(ray.origin, normal) - distance;
  if (std::fabs(along) < 1e-7f) {
    enter = 0.0f;
    return false;
  }
  enter = from / along;
  return enter > 0.0f;
}

}  // namespace engine
