/*
 * Turns queued events into a per-frame picture of touches, mouse, keys and text. Advance, run in
 * the engine's Input phase, first clears what belonged to the last frame, then offers each queued
 * event to Apply and queues again those that must wait. Apply consults the records of changed
 * fingers, buttons and keys to keep a second phase change out of the same frame. The
 * mouse-as-touch step runs last because it reads the button and position those events produced.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {
namespace {

// The finger id the mouse-as-touch path reports.
constexpr int kMouseFinger = 0;

// Advance uses this and IsMouseEvent to pick the source an event belongs to. What matches neither
// and is not Text is treated as a key event, so a new touch or mouse kind has to be added to one
// of them.
bool IsTouchEvent(InputEventKind kind) {
  return kind == InputEventKind::TouchBegan || kind == InputEventKind::TouchMoved ||
         kind == InputEventKind::TouchEnded || kind == InputEventKind::TouchCanceled;
}

bool IsMouseEvent(InputEventKind kind) {
  return kind == InputEventKind::MouseMove || kind == InputEventKind::MouseButtonDown ||
         kind == InputEventKind::MouseButtonUp || kind == InputEventKind::MouseScroll ||
         kind == InputEventKind::MouseState;
}

}  // namespace

InputState::InputState(Engine& engine) : _engine(engine) {
  // The callback captures this, so the registration must not outlive the object; the destructor
  // removes it by this id.
  _handler = _engine.AddPhaseHandler(FramePhase::Input, [this] { Advance(); });
}

InputState::~InputState() { _engine.RemovePhaseHandler(_handler); }

void InputState::SetScreenSize(int width, int height) {
  _screenWidth = std::max(1, width);
  _screenHeight = std::max(1, height);
}

// The result points into _touches and is good only until that vector is next added to or erased
// from.
Touch* InputState::FindTouch(int finger) {
  for (Touch& touch : _touches) {
    if (touch.fingerId == finger) return &touch;
  }
  return nullptr;
}

void InputState::Advance() {
  // Last frame's endings are gone; held fingers stay put until an event moves them.
  std::erase_if(_touches, [](const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  });
  // What is left is still held, including a touch that began last frame, so Began shows for one
  // frame only.
  for (Touch& touch : _touches) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = Vector2::zero;
  }
  // Clearing these lets each source change phase again. The held buttons and keys are left alone,
  // since only their down and up edges belong to a single frame.
  _changedFingers.clear();
  _changedKeys.clear();
  for (int b = 0; b < kMouseButtons; ++b) {
    _mouseDown[b] = false;
    _mouseUp[b] = false;
    _mouseChanged[b] = false;
  }
  _keysDown.clear();
  _keysUp.clear();
  _mouseDelta = Vector2::zero;
  _scroll = Vector2::zero;
  _typed.clear();

  // Once an event of a finger (or of the mouse, or of a key) waits for the
  // next frame, every later event of the same source waits too, so the order
  // of each source is kept.
  // The queue's storage goes back and forth between the two: no allocation
  // in a frame once they have held as many events.
  std::deque<InputEvent>& pending = _pendingEvents;
  // pending was cleared at the end of the previous Advance, so _queue is empty after the swap and
  // can take waiting events while the loop walks the other container.
  pending.swap(_queue);
  std::unordered_set<int> heldFingers;
  std::unordered_set<int> heldKeys;
  bool mouseHeldBack = false;
  // Example: press, release, press of one key that is up. The first press is applied, the release
  // finds the key in _changedKeys and waits, and the second press waits because the key is now in
  // heldKeys. The next frame shows the release, the one after it the second press.
  for (InputEvent& event : pending) {
    bool wait = false;
    if (IsTouchEvent(event.kind)) wait = heldFingers.contains(event.id);
    else if (IsMouseEvent(event.kind)) wait = mouseHeldBack;
    else if (event.kind != InputEventKind::Text) wait = heldKeys.contains(static_cast<int>(event.key));
    // The wait test must come first: Apply changes the state as it accepts an event, which would
    // overtake an earlier one of the same source.
    if (!wait && Apply(event)) continue;
    if (IsTouchEvent(event.kind)) heldFingers.insert(event.id);
    else if (IsMouseEvent(event.kind)) mouseHeldBack = true;
    else if (event.kind != InputEventKind::Text) heldKeys.insert(static_cast<int>(event.key));
    _queue.push_back(std::move(event));
  }
  pending.clear();
  // Also runs after the path is switched off while its touch is live, so that touch still follows
  // the mouse and ends on release.
  if (_mouseAsTouch || _mouseTouchActive) UpdateMouseTouch();
}

bool InputState::Apply(const InputEvent& event) {
  switch (event.kind) {
    case InputEventKind::TouchBegan: {
      // Tested before the lookup because a finger that ended in this frame is still listed; a new
      // begin has to wait until that touch is removed.
      if (_changedFingers.contains(event.id)) return false;
      if (Touch* held = FindTouch(event.id)) {
        // A second begin for a finger that is down: it moves there.
        held->deltaPosition = held->deltaPosition + (event.position - held->position);
        held->position = event.position;
        held->phase = TouchPhase::Moved;
        return true;
      }
      _touches.push_back(Touch{event.id, event.position, Vector2::zero, TouchPhase::Began, 1});
      _changedFingers.insert(event.id);
      return true;
    }
    case InputEventKind::TouchMoved: {
      Touch* touch = FindTouch(event.id);
      if (touch == nullptr) return true;  // not down: dropped
      if (_changedFingers.contains(event.id)) return false;
      // Deltas add up: from x = 10, moves to 15 and then 30 give 5 + 15 = 20 for the frame.
      touch->deltaPosition = touch->deltaPosition + (event.position - touch->position);
      touch->position = event.position;
      touch->phase = TouchPhase::Moved;
      return true;
    }
    case InputEventKind::TouchEnded:
    case InputEventKind::TouchCanceled: {
      Touch* touch = FindTouch(event.id);
      if (touch == nullptr) return true;
      // An ending now would overwrite the Moved phase before a reader saw it, so it waits; a
      // stationary finger can end at once.
      if (_changedFingers.contains(event.id) || touch->phase == TouchPhase::Moved) return false;
      // Assigning is enough here: a touch that gets this far has not moved in this frame, so its
      // delta is still zero.
      touch->deltaPosition = event.position - touch->position;
      touch->position = event.position;
      touch->phase = event.kind == InputEventKind::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
      _changedFingers.insert(event.id);
      return true;
    }
    case InputEventKind::MouseMove:
      _mouseDelta = _mouseDelta + (event.position - _mousePosition);
      _mousePosition = event.position;
      return true;
    case InputEventKind::MouseButtonDown:
    case InputEventKind::MouseButtonUp: {
      // Returning true uses the event up. With false it would come back every frame and hold up
      // all mouse events behind it.
      if (!ValidButton(event.id)) return true;
      if (_mouseChanged[event.id]) return false;
      const bool down = event.kind == InputEventKind::MouseButtonDown;
      _mouseDelta = _mouseDelta + (event.position - _mousePosition);
      _mousePosition = event.position;
      // A repeated press or release still moves the mouse but makes no edge, and the button stays
      // free to change later in this frame.
      if (_mouseHeld[event.id] == down) return true;  // no change
      _mouseHeld[event.id] = down;
      (down ? _mouseDown : _mouseUp)[event.id] = true;
      _mouseChanged[event.id] = true;
      return true;
    }
    case InputEventKind::MouseScroll:
      _scroll = _scroll + event.scroll;
      return true;
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp: {
      const int key = static_cast<int>(event.key);
      if (_changedKeys.contains(key)) return false;
      const bool down = event.kind == InputEventKind::KeyDown;
      // Of two downs in one frame, the second waits at the check above, then is used up here in
      // the next frame because the key is already held.
      if (_keysHeld.contains(key) == down) return true;
      if (down) {
        _keysHeld.insert(key);
        _keysDown.insert(key);
      } else {
        _keysHeld.erase(key);
        _keysUp.insert(key);
      }
      _changedKeys.insert(key);
      return true;
    }
    case InputEventKind::Text:
      // Text is not held back, so it can show a frame earlier than a key event queued before it.
      _typed += event.text;
      return true;
    case InputEventKind::MouseState: {
      // All of it or nothing: the buttons it changes must not have changed yet.
      bool pressed[kMouseButtons];
      for (int b = 0; b < kMouseButtons; ++b) {
        // Bit b stands for button b: buttons = 5 (binary 101) means left and middle pressed, right
        // up. This loop writes no state, so returning false leaves everything as it was.
        pressed[b] = (event.mouse.buttons & (1u << b)) != 0;
        if (pressed[b] != _mouseHeld[b] && _mouseChanged[b]) return false;
      }
      _mouseDelta = _mouseDelta + (event.mouse.position - _mousePosition);
      _mousePosition = event.mouse.position;
      _scroll = _scroll + event.mouse.scroll;
      for (int b = 0; b < kMouseButtons; ++b) {
        if (pressed[b] == _mouseHeld[b]) continue;
        _mouseHeld[b] = pressed[b];
        (pressed[b] ? _mouseDown : _mouseUp)[b] = true;
        _mouseChanged[b] = true;
      }
      return true;
    }
  }
  return true;
}

void InputState::UpdateMouseTouch() {
  Touch* touch = nullptr;
  if (_mouseTouchActive) touch = FindTouch(kMouseFinger);
  // Past the early return below, touch is therefore known to be non-null.
  if (touch == nullptr) _mouseTouchActive = false;
  if (!_mouseTouchActive) {
    // Only the press edge starts a touch, so switching the path on with the button already down
    // begins nothing. A finger 0 already in the list also blocks it, which keeps ids unique.
    if (_mouseAsTouch && _mouseDown[0] && FindTouch(kMouseFinger) == nullptr) {
      // Inserted at the front so that it is the touch at index 0 even when other fingers are down.
      _touches.insert(_touches.begin(), Touch{kMouseFinger, _mousePosition, Vector2::zero, TouchPhase::Began, 1});
      _mouseTouchActive = true;
    }
    return;
  }
  touch->deltaPosition = _mousePosition - touch->position;
  touch->position = _mousePosition;
  if (!_mouseHeld[0]) {
    touch->phase = TouchPhase::Ended;
    _mouseTouchActive = false;
  } else {
    touch->phase = touch->deltaPosition.sqrMagnitude() > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
  }
}

}  // namespace engine
