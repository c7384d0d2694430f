#pragma once
// The serializer's rotation quaternion (x, y, z, w; w is the real part), as
// the LAN library carries it; the game converts to and from its engine's own
// type at the boundary.

namespace lan {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  friend constexpr bool operator==(const Quaternion&, const Quaternion&) = default;
};

}  // namespace lan
