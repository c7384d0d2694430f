/*
 * Translates one SDL event at a time into at most one engine input event, appended to the caller's
 * list. Translate picks the case by event type, and small helpers convert positions, buttons and
 * finger ids, while MapKey converts key codes. Nothing is remembered between calls, so the order
 * of the output is the order in which events are passed in.
 */
#include "engine/presenter/InputMapper.h"

#include <SDL2/SDL_touch.h>

namespace engine {
namespace {

// Flips y against the height: in a window 600 high, row 0 becomes 600 and row 599 becomes 1.
Vector2 FromWindow(int x, int y, int height) {
  return {static_cast<float>(x), static_cast<float>(height - y)};
}

// SDL numbers the middle button before the right one and the engine does the reverse, so the
// values cannot simply be shifted. Extra buttons give -1, which Translate drops.
int MouseButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Finger ids from SDL are large and device-wide; the engine's are small.
int Finger(SDL_FingerID id) { return InputMapper::kFirstFinger + static_cast<int>(id & 0xFFFF); }

// SDL reports fingers as fractions of the window. At 800 x 600, (0.25, 0.25) becomes (200, 450).
Vector2 FromTouch(const SDL_TouchFingerEvent& finger, int width, int height) {
  return {finger.x * static_cast<float>(width), (1.0f - finger.y) * static_cast<float>(height)};
}

}  // namespace

// The range mappings need letters, digits and function keys to be consecutive in KeyCode as they
// are in SDL; SDLK_c, for example, becomes KeyCode::A + 2. Inserting an enumerator inside such a
// run would shift the keys after it.
KeyCode InputMapper::MapKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    // Both Enter keys become one engine key, so releasing either reports Return as up.
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    default: return KeyCode::None;
  }
}

void InputMapper::Translate(const SDL_Event& event, int width, int height, std::vector<InputEvent>& out) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      out.push_back(InputEvent::MouseMove(FromWindow(event.motion.x, event.motion.y, height)));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      const int button = MouseButton(event.button.button);
      if (button < 0) return;
      const Vector2 at = FromWindow(event.button.x, event.button.y, height);
      out.push_back(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseButtonDown(button, at)
                                                      : InputEvent::MouseButtonUp(button, at));
      return;
    }
    case SDL_MOUSEWHEEL:
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
      // Wheel values are steps, not positions, so y is not flipped against the height.
      out.push_back(InputEvent::MouseScroll({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)}));
      return;
    case SDL_FINGERDOWN:
      // Down, motion and up derive the id in the same way, so one finger keeps its number for the
      // whole touch.
      out.push_back(InputEvent::TouchBegan(Finger(event.tfinger.fingerId), FromTouch(event.tfinger, width, height)));
      return;
    case SDL_FINGERMOTION:
      out.push_back(InputEvent::TouchMoved(Finger(event.tfinger.fingerId), FromTouch(event.tfinger, width, height)));
      return;
    case SDL_FINGERUP:
      out.push_back(InputEvent::TouchEnded(Finger(event.tfinger.fingerId), FromTouch(event.tfinger, width, height)));
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Drops auto-repeat, so a held key yields a single KeyDown until it is released.
      if (event.key.repeat != 0) return;
      const KeyCode key = MapKey(event.key.keysym.sym);
      if (key == KeyCode::None) return;
      out.push_back(event.type == SDL_KEYDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
      return;
    }
    case SDL_TEXTINPUT:
      // Typed text arrives apart from key events, after layout and modifiers are applied, so one
      // key press can yield both a KeyDown and a Text event.
      out.push_back(InputEvent::Text(event.text.text));
      return;
    default:
      return;
  }
}

}  // namespace engine
