/*
 * Static access to the input of whichever engine context is current; no input data is held here.
 * Each call finds that context's InputState through State() and forwards to it. Reads show what
 * the last Input phase left, QueueStateEvent only adds to the queue for the next one, and
 * SetMouseAsTouch changes its flag at once.
 */
#include "engine/input/Input.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"

namespace engine {

InputState& Input::State() {
  Engine* engine = Engine::Current();
  assert(engine != nullptr && "input needs a current engine context");
  return engine->State<InputState>();
}

int Input::TouchCount() { return static_cast<int>(State().Touches().size()); }

// Returns a copy, so a touch the caller keeps does not change when the next Input phase rewrites
// the list.
Touch Input::GetTouch(int index) {
  const auto& touches = State().Touches();
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    Log::Error("Index out of bounds");
    return Touch{};
  }
  return touches[static_cast<std::size_t>(index)];
}

bool Input::GetMouseButton(int button) { return State().MouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return State().MouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return State().MouseButtonUp(button); }
Vector2 Input::MousePosition() { return State().MousePosition(); }
Vector2 Input::MouseScrollDelta() { return State().MouseScrollDelta(); }
bool Input::GetKey(KeyCode key) { return State().Key(key); }
bool Input::GetKeyDown(KeyCode key) { return State().KeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return State().KeyUp(key); }
bool Input::AnyKey() { return State().AnyKey(); }
std::string Input::InputString() { return State().TypedText(); }
void Input::QueueStateEvent(const InputEvent& event) { State().Queue(event); }
bool Input::MouseAsTouch() { return State().MouseAsTouch(); }
void Input::SetMouseAsTouch(bool on) { State().SetMouseAsTouch(on); }

}  // namespace engine
