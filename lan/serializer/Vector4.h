#pragma once
// The serializer's 4-component float vector, as the LAN library carries it; the game
// converts to and from its engine's own type at the boundary.

namespace lan {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  friend constexpr bool operator==(const Vector4&, const Vector4&) = default;
};

}  // namespace lan
