#pragma once
// Turns SDL window events into the engine's input events. Positions become
// screen pixels with the origin bottom left (SDL's is top left); `width` and
// `height` are the window's drawable size. The left mouse button reaches the
// engine as a mouse button, which the input state reports as touch 0 (see
// InputState::SetMouseAsTouch); SDL's mouse events synthesised from touches
// are dropped so a finger is not counted twice. Real fingers are touches
// from kFirstFinger on, so they never collide with the mouse's touch 0.
//
// Stateless; any thread.

#include <vector>

#include <SDL2/SDL_events.h>

#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"

namespace engine {

class InputMapper {
 public:
  static constexpr int kFirstFinger = 1;

  // Appends the events `event` stands for to `out` (none for events the
  // engine has no use for).
  static void Translate(const SDL_Event& event, int width, int height, std::vector<InputEvent>& out);
  // KeyCode::None for keys the engine does not name.
  static KeyCode MapKey(SDL_Keycode key);
};

}  // namespace engine
