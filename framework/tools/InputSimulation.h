#pragma once
// Synthetic mouse input for tools outside the game: keeps one mouse state
// for the whole process and, on each call, queues all of it as a mouse-state
// event of the current engine context's input, stamped with that context's
// real time since start. Only the position and the left button are ever
// changed. Moving the simulated mouse always drags: SetMousePosition also
// presses the left button, which stays pressed until SetMouseUp.
//
// Without a current engine context there is no mouse to drive: the stored
// state still changes, and nothing is queued.
//
// Thread: main thread only.

#include "engine/input/MouseState.h"
#include "engine/math/Vector2.h"

namespace vesk {

class InputSimulation {
 public:
  InputSimulation() = delete;

  // The stored state; all zero at start.
  static engine::MouseState MouseState;

  static void SetMouseDown();
  static void SetMouseUp();
  static void SetMousePosition(const engine::Vector2& position);

 private:
  static void Queue();
};

}  // namespace vesk
