#pragma once
// What a collision callback receives about the other side of a contact.
// Pointers are valid during the callback only; keep handles past it.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
  // The other collider, its attached body (null for a static collider), and
  // the collider's object and transform.
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  // Velocity of the receiving side's body minus the other's (m/s); a static
  // side counts as still.
  Vector3 relativeVelocity;
  // Empty in the exit callback.
  std::vector<ContactPoint> contacts;
};

}  // namespace engine
