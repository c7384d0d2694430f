#pragma once
// One finger on the screen as read in a frame. Positions are screen pixels,
// origin at the lower-left corner, y up.

#include "engine/input/TouchPhase.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Touch {
  // Stable for the life of the touch; a lifted finger's id may come back for a new touch.
  int fingerId = 0;
  Vector2 position;
  // Movement since the previous frame, in pixels (zero in the Began frame).
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

}  // namespace engine
