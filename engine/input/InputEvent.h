#pragma once
// One queued change of the input state: a finger, the mouse, a key or typed
// text. Devices, the remote-device link and tests queue these (Input::
// QueueStateEvent); the Input phase of the next frame applies them in order.

#include <string>

#include "engine/input/InputEventKind.h"
#include "engine/input/KeyCode.h"
#include "engine/input/MouseState.h"
#include "engine/math/Vector2.h"

namespace engine {

struct InputEvent {
  InputEventKind kind = InputEventKind::MouseMove;
  // Touch events: the finger id. Mouse button events: the button (0 left,
  // 1 right, 2 middle).
  int id = 0;
  // Touch and mouse events: screen pixels. Mouse button events also move the mouse there.
  Vector2 position;
  // MouseScroll: the wheel movement.
  Vector2 scroll;
  KeyCode key = KeyCode::None;
  std::string text;
  // MouseState: the state the mouse takes, and the input time it was queued
  // at (seconds of real time since the context started).
  MouseState mouse;
  double time = 0.0;

  static InputEvent TouchBegan(int finger, const Vector2& at) { return {InputEventKind::TouchBegan, finger, at}; }
  static InputEvent TouchMoved(int finger, const Vector2& to) { return {InputEventKind::TouchMoved, finger, to}; }
  static InputEvent TouchEnded(int finger, const Vector2& at) { return {InputEventKind::TouchEnded, finger, at}; }
  static InputEvent TouchCanceled(int finger, const Vector2& at) {
    return {InputEventKind::TouchCanceled, finger, at};
  }
  static InputEvent MouseMove(const Vector2& to) { return {InputEventKind::MouseMove, 0, to}; }
  static InputEvent MouseButtonDown(int button, const Vector2& at) {
    return {InputEventKind::MouseButtonDown, button, at};
  }
  static InputEvent MouseButtonUp(int button, const Vector2& at) {
    return {InputEventKind::MouseButtonUp, button, at};
  }
  static InputEvent MouseScroll(const Vector2& delta) {
    InputEvent event{InputEventKind::MouseScroll};
    event.scroll = delta;
    return event;
  }
  static InputEvent KeyDown(KeyCode key) {
    InputEvent event{InputEventKind::KeyDown};
    event.key = key;
    return event;
  }
  static InputEvent KeyUp(KeyCode key) {
    InputEvent event{InputEventKind::KeyUp};
    event.key = key;
    return event;
  }
  static InputEvent MouseStateAt(const MouseState& state, double time) {
    InputEvent event{InputEventKind::MouseState};
    event.mouse = state;
    event.time = time;
    return event;
  }
  static InputEvent Text(std::string typed) {
    InputEvent event{InputEventKind::Text};
    event.text = std::move(typed);
    return event;
  }
};

}  // namespace engine
