#pragma once
// A half-line from `origin` along a unit `direction`.

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
  Vector3 origin;
  // Unit length, or zero when the ray was built from a (near) zero direction.
  Vector3 direction;

  constexpr Ray() = default;
  // `direction` is normalized here.
  Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.normalized()) {}

  // The point `distance` units along the ray.
  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
