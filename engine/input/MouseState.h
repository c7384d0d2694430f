#pragma once
// The whole state of the mouse as one record: what a mouse-state event
// (InputEventKind::MouseState) sets at once. Button bits: 0 left, 1 right,
// 2 middle.

#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

struct MouseState {
  static constexpr std::uint16_t kLeftButton = 1u << 0;
  static constexpr std::uint16_t kRightButton = 1u << 1;
  static constexpr std::uint16_t kMiddleButton = 1u << 2;

  // Screen pixels, origin at the lower-left corner.
  Vector2 position;
  // The movement the device reports with this state. The input state derives
  // its own frame movement from successive positions and does not read this.
  Vector2 delta;
  // Wheel movement, added to the frame's scroll.
  Vector2 scroll;
  std::uint16_t buttons = 0;
  // The display the pointer is on and the click count of the current press,
  // carried for devices that report them; the input state does not read them.
  std::uint16_t displayIndex = 0;
  std::uint16_t clickCount = 0;

  bool IsPressed(std::uint16_t button) const { return (buttons & button) != 0; }
  friend bool operator==(const MouseState&, const MouseState&) = default;
};

}  // namespace engine
