#pragma once
// The input of the current engine context, read the way game code reads it:
// touches, the mouse, keys and typed text as of this frame's Input phase.
// Touch positions are screen pixels with the origin at the lower-left corner.
// Needs a current context (asserted). Main thread only.

#include <string>

#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputState;

class Input {
 public:
  static int TouchCount();
  // The touch at `index` (0..TouchCount()-1) in this frame. Outside that
  // range: the error "Index out of bounds" and a default touch.
  static Touch GetTouch(int index);

  // Held, pressed in this frame, released in this frame. Buttons: 0 left, 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 MousePosition();
  static Vector2 MouseScrollDelta();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool AnyKey();
  static std::string InputString();

  // Queues a change of the input state for the next frame's Input phase.
  static void QueueStateEvent(const InputEvent& event);

  // The editor-mouse path: the left mouse button also reports touch 0.
  static bool MouseAsTouch();
  static void SetMouseAsTouch(bool on);

  static InputState& State();
};

}  // namespace engine
