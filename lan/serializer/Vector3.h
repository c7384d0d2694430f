#pragma once
// The serializer's 3-component float vector, as the LAN library carries it; the game
// converts to and from its engine's own type at the boundary.

namespace lan {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  friend constexpr bool operator==(const Vector3&, const Vector3&) = default;
};

}  // namespace lan
