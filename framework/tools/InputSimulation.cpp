/*
 * Each setter changes the one shared state and then hands all of it to Queue, so a button event
 * carries the last position and a move carries the buttons.
 */
#include "framework/tools/InputSimulation.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"

namespace vesk {

engine::MouseState InputSimulation::MouseState;

void InputSimulation::SetMouseDown() {
  MouseState.buttons |= engine::MouseState::kLeftButton;
  Queue();
}

void InputSimulation::SetMouseUp() {
  MouseState.buttons &= static_cast<std::uint16_t>(~engine::MouseState::kLeftButton);
  Queue();
}

void InputSimulation::SetMousePosition(const engine::Vector2& position) {
  MouseState.position = position;
  MouseState.buttons |= engine::MouseState::kLeftButton;
  Queue();
}

void InputSimulation::Queue() {
  // By now the setter has stored its change, so the next event queued under an engine carries it
  // too.
  if (engine::Engine::Current() == nullptr) return;
  const double now = engine::Time::Current().RealtimeSinceStartup();
  engine::Input::QueueStateEvent(engine::InputEvent::MouseStateAt(MouseState, now));
}

}  // namespace vesk
