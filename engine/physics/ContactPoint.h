#pragma once
// One point of a contact between two colliders, in world space, as the
// receiving side sees it: `normal` points from the other collider toward
// this one; `separation` is negative while they overlap. The collider
// pointers are valid during the callback that receives the point only.

#include "engine/math/Vector3.h"

namespace engine {

class Collider;

struct ContactPoint {
  Vector3 point;
  Vector3 normal;
  float separation = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

}  // namespace engine
