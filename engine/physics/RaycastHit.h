#pragma once
// The result of a raycast: world hit point and surface normal, distance
// from the ray's origin (m), and what was hit. Pointers are valid this
// frame only.

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  Collider* collider = nullptr;
  // The collider's attached body, or null for a static collider.
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
};

}  // namespace engine
