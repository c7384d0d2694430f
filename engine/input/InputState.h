#pragma once
// The input state of one engine context: touches, mouse, keys, typed text and
// the screen. Made on first use (Engine::State<InputState>()) and advanced in
// the Input phase of each frame, before anything else reads it: the events
// queued since the previous frame are applied in order.
//
// Each frame shows at most one phase change per finger, mouse button and key,
// so every queued step of a sequence is seen in a frame of its own: a finger
// that began this frame keeps its further events for the next frame, and so
// does one that ends after moving in this frame. Moves within one frame merge
// (their deltas add up). Events about a finger that is not down are dropped.
// A mouse-state event sets the position, adds its scroll and sets every
// button at once; it waits for the next frame when it would change a button
// that already changed in this one.
//
// With the mouse-as-touch path on, the left mouse button also reports itself
// as the touch of finger 0 (the desktop app and the editor path use this).
//
// Thread: main thread only.

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputState {
 public:
  static constexpr int kMouseButtons = 3;
  // The screen of a headless context: the reference phone in portrait.
  static constexpr int kDefaultScreenWidth = 1125;
  static constexpr int kDefaultScreenHeight = 2436;
  static constexpr float kDefaultScreenDpi = 96.0f;

  explicit InputState(Engine& engine);
  ~InputState();
  InputState(const InputState&) = delete;
  InputState& operator=(const InputState&) = delete;

  // Applied at the next Input phase.
  void Queue(const InputEvent& event) { _queue.push_back(event); }
  std::size_t QueuedCount() const { return _queue.size(); }
  // The events waiting for the next Input phase, oldest first.
  const std::deque<InputEvent>& Queued() const { return _queue; }
  // Runs one Input phase now (the frame does this itself).
  void Advance();

  const std::vector<Touch>& Touches() const { return _touches; }
  bool MouseButton(int button) const { return ValidButton(button) && _mouseHeld[button]; }
  bool MouseButtonDown(int button) const { return ValidButton(button) && _mouseDown[button]; }
  bool MouseButtonUp(int button) const { return ValidButton(button) && _mouseUp[button]; }
  const Vector2& MousePosition() const { return _mousePosition; }
  // Mouse movement in this frame, pixels.
  const Vector2& MouseDelta() const { return _mouseDelta; }
  const Vector2& MouseScrollDelta() const { return _scroll; }
  bool Key(KeyCode key) const { return _keysHeld.contains(static_cast<int>(key)); }
  bool KeyDown(KeyCode key) const { return _keysDown.contains(static_cast<int>(key)); }
  bool KeyUp(KeyCode key) const { return _keysUp.contains(static_cast<int>(key)); }
  bool AnyKey() const { return !_keysHeld.empty() || _mouseHeld[0] || _mouseHeld[1] || _mouseHeld[2]; }
  // Text typed in this frame (UTF-8).
  const std::string& TypedText() const { return _typed; }

  bool MouseAsTouch() const { return _mouseAsTouch; }
  void SetMouseAsTouch(bool on) { _mouseAsTouch = on; }

  int ScreenWidth() const { return _screenWidth; }
  int ScreenHeight() const { return _screenHeight; }
  float ScreenDpi() const { return _screenDpi; }
  // Sizes below 1 pixel become 1 (the screen is never empty: callers divide by it).
  void SetScreenSize(int width, int height);
  // Dots per inch; 0 means unknown, as on devices that do not report it.
  void SetScreenDpi(float dpi) { _screenDpi = dpi > 0.0f ? dpi : 0.0f; }

 private:
  static bool ValidButton(int button) { return button >= 0 && button < kMouseButtons; }
  Touch* FindTouch(int finger);
  // True when the event was applied; false to keep it for the next frame.
  bool Apply(const InputEvent& event);
  void UpdateMouseTouch();

  Engine& _engine;
  Engine::PhaseHandlerId _handler = 0;
  std::deque<InputEvent> _queue;
  // The events being applied by Advance (kept to reuse its storage).
  std::deque<InputEvent> _pendingEvents;
  std::vector<Touch> _touches;
  // Fingers, buttons and keys whose phase changed in this frame.
  std::unordered_set<int> _changedFingers;
  bool _mouseChanged[kMouseButtons] = {};
  std::unordered_set<int> _changedKeys;

  bool _mouseHeld[kMouseButtons] = {};
  bool _mouseDown[kMouseButtons] = {};
  bool _mouseUp[kMouseButtons] = {};
  Vector2 _mousePosition;
  Vector2 _mouseDelta;
  Vector2 _scroll;
  std::unordered_set<int> _keysHeld;
  std::unordered_set<int> _keysDown;
  std::unordered_set<int> _keysUp;
  std::string _typed;

  bool _mouseAsTouch = false;
  bool _mouseTouchActive = false;

  int _screenWidth = kDefaultScreenWidth;
  int _screenHeight = kDefaultScreenHeight;
  float _screenDpi = kDefaultScreenDpi;
};

}  // namespace engine
