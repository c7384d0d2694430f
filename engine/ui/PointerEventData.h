#pragma once
// The state of one pointer (a finger, or the mouse) as the event system
// tracks it across frames, handed to every pointer handler. Positions are
// screen pixels. The object handles may go none when objects are destroyed.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GameObject;

struct PointerEventData {
  // Finger id for touches; -1 the left, -2 the right, -3 the middle mouse button.
  int pointerId = 0;
  Vector2 position;
  // Movement in this frame.
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  // The topmost hit under the pointer this frame, and the one at the press.
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  // The object the pointer is over (the hit), the one that took the press
  // (down or click handler), the hit at the press, the drag handler.
  Handle<GameObject> pointerEnter;
  Handle<GameObject> pointerPress;
  Handle<GameObject> rawPointerPress;
  Handle<GameObject> pointerDrag;
  // The objects with the pointer over them, from the hit upward.
  std::vector<Handle<GameObject>> hovered;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
};

}  // namespace engine
