#pragma once
// The pointer events the event system delivers (see EventSystem).

namespace engine {

enum class PointerEventKind : int {
  Enter = 0,
  Exit = 1,
  Down = 2,
  Up = 3,
  Click = 4,
  BeginDrag = 5,
  Drag = 6,
  EndDrag = 7,
  Scroll = 8,
};

}  // namespace engine
