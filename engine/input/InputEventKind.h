#pragma once
// What a queued input-state event reports (see InputEvent).

namespace engine {

enum class InputEventKind : int {
  TouchBegan = 0,
  TouchMoved = 1,
  TouchEnded = 2,
  TouchCanceled = 3,
  MouseMove = 4,
  MouseButtonDown = 5,
  MouseButtonUp = 6,
  MouseScroll = 7,
  KeyDown = 8,
  KeyUp = 9,
  // Characters typed (UTF-8 in `text`), for text fields.
  Text = 10,
  // The whole mouse state at once (`mouse`), stamped with `time`.
  MouseState = 11,
};

}  // namespace engine
