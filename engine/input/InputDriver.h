#pragma once
// Scripted input for tests and tools: queues touches, mouse and key events
// for the next frames of an engine context, remembering where each finger and
// the mouse are so a step needs only its new position. Each call queues one
// event; the input state shows each phase change in a frame of its own (see
// InputState), so a whole gesture can be queued at once and then stepped
// frame by frame. Main thread only; the context must outlive the driver.

#include <unordered_map>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

class Engine;
class InputState;

class InputDriver {
 public:
  explicit InputDriver(Engine& engine);

  void BeginTouch(int finger, const Vector2& position);
  void MoveTouch(int finger, const Vector2& position);
  // At the finger's last queued position.
  void EndTouch(int finger);
  void EndTouch(int finger, const Vector2& position);
  void CancelTouch(int finger);

  void MoveMouse(const Vector2& position);
  void PressMouse(int button = 0);
  void ReleaseMouse(int button = 0);
  void Scroll(const Vector2& delta);

  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  void Type(const char* text);

 private:
  InputState& _state;
  std::unordered_map<int, Vector2> _fingers;
  Vector2 _mouse;
};

}  // namespace engine
