/*
 * Turns scripted steps into InputEvents on the queue of one context's InputState. Finger and mouse
 * positions are recorded here when a step is queued, not when it is applied, so a later step can
 * reuse a position that no frame has shown yet. Button events carry the recorded mouse position.
 */
#include "engine/input/InputDriver.h"

#include "engine/core/Engine.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputState.h"

namespace engine {

InputDriver::InputDriver(Engine& engine) : _state(engine.State<InputState>()) {
  // A button event also moves the mouse, so starting from the state's position keeps a press
  // before the first MoveMouse from making it jump.
  _mouse = _state.MousePosition();
}

void InputDriver::BeginTouch(int finger, const Vector2& position) {
  _fingers[finger] = position;
  _state.Queue(InputEvent::TouchBegan(finger, position));
}

void InputDriver::MoveTouch(int finger, const Vector2& position) {
  _fingers[finger] = position;
  _state.Queue(InputEvent::TouchMoved(finger, position));
}

void InputDriver::EndTouch(int finger) { EndTouch(finger, _fingers[finger]); }

void InputDriver::EndTouch(int finger, const Vector2& position) {
  // Queue before erasing: the one-argument overload passes a reference into _fingers, which the
  // erase ends.
  _state.Queue(InputEvent::TouchEnded(finger, position));
  _fingers.erase(finger);
}

void InputDriver::CancelTouch(int finger) {
  _state.Queue(InputEvent::TouchCanceled(finger, _fingers[finger]));
  _fingers.erase(finger);
}

void InputDriver::MoveMouse(const Vector2& position) {
  _mouse = position;
  _state.Queue(InputEvent::MouseMove(position));
}

void InputDriver::PressMouse(int button) { _state.Queue(InputEvent::MouseButtonDown(button, _mouse)); }
void InputDriver::ReleaseMouse(int button) { _state.Queue(InputEvent::MouseButtonUp(button, _mouse)); }
void InputDriver::Scroll(const Vector2& delta) { _state.Queue(InputEvent::MouseScroll(delta)); }
void InputDriver::PressKey(KeyCode key) { _state.Queue(InputEvent::KeyDown(key)); }
void InputDriver::ReleaseKey(KeyCode key) { _state.Queue(InputEvent::KeyUp(key)); }
void InputDriver::Type(const char* text) { _state.Queue(InputEvent::Text(text)); }

}  // namespace engine
