#pragma once
// The serializer's 2-component float vector, as the LAN library carries it; the game
// converts to and from its engine's own type at the boundary.

namespace lan {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  friend constexpr bool operator==(const Vector2&, const Vector2&) = default;
};

}  // namespace lan
