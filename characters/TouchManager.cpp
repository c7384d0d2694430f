/*
 * Translates the first finger, or the mouse in the editor, into the touch variables and events
 * that the game data shares with its readers. Update picks the source each frame; TouchPath
 * follows the finger's phase, while MousePath builds the same begin, move and end sequence from
 * button states and remembers the last position to work out deltas. Start must run first, since
 * positions are divided by the screen size it stores. Values are written before the begin and move
 * events are raised, so listeners read the current touch.
 */
#include "characters/TouchManager.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/Camera.h"
#include "game/GameData.h"
#include "variables/VeskBool.h"
#include "variables/VeskEvent.h"
#include "variables/VeskVector2.h"

namespace vesk {

namespace {

// An unassigned variable is skipped, so a game data asset may leave some of them out.
template <class V, class T>
void Write(const engine::Handle<V>& variable, const T& value) {
  if (V* target = variable.Get()) target->value(value);
}

void Raise(const engine::Handle<VeskEvent>& event) {
  if (VeskEvent* target = event.Get()) target->Dispatch();
}

engine::Vector2 Divide(const engine::Vector2& a, const engine::Vector2& b) { return {a.x / b.x, a.y / b.y}; }

}  // namespace

void TouchManager::Start() {
  _screenSize = {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
  // Height over width, for example 2 on a screen of 1000 x 2000 pixels.
  _screenRatio = _screenSize.y / _screenSize.x;
  _eventSystem = engine::EventSystem::Current();
}

void TouchManager::Update() {
  if (engine::Application::Current().IsEditor()) {
    MousePath(engine::Input::GetMouseButtonUp(0), engine::Input::GetMouseButtonDown(0),
              engine::Input::GetMouseButton(0), engine::Input::MousePosition());
  } else {
    TouchPath();
  }
  // MousePath sets this flag when it handles a button. Clearing it here lets SimulatedInputs act
  // again after the next Update, while repeated calls in between cannot handle the same press
  // twice.
  _disableSimulation = false;
}

void TouchManager::OnRemoved() {
  GameData* data = gameData();
  if (data == nullptr) return;
  // The variables belong to the game data and outlast this object; a removal in mid-touch would
  // otherwise leave `touchDown` true. No end event is raised here.
  Write(data->touchDown, false);
  Write(data->touchInitialPositionViewport, engine::Vector2{});
  Write(data->touchPositionViewport, engine::Vector2{});
  Write(data->touchDeltaPosition, engine::Vector2{});
  Write(data->touchDeltaPositionScreen, engine::Vector2{});
}

void TouchManager::SetDeltaPosition(const engine::Vector2& delta) {
  // Scaling y by the ratio puts both axes in screen widths. On 1000 x 2000 pixels, a drag of 100
  // pixels each way arrives as (0.1, 0.05) and is stored as (0.1, 0.1).
  if (GameData* data = gameData()) Write(data->touchDeltaPosition, engine::Vector2{delta.x, delta.y * _screenRatio});
}

void TouchManager::SetDeltaPositionScreen(const engine::Vector2& delta) {
  if (GameData* data = gameData()) Write(data->touchDeltaPositionScreen, delta);
}

engine::Vector2 TouchManager::LockCursorScreen(const engine::Vector2& v) const {
  // With the lock on, a mouse at x = -20 counts as 0; with it off, positions beyond the screen
  // pass through.
  if (!lockCursor) return v;
  return {engine::Mathf::Clamp(v.x, 0.0f, _screenSize.x), engine::Mathf::Clamp(v.y, 0.0f, _screenSize.y)};
}

engine::Vector2 TouchManager::LockCursorViewport(const engine::Vector2& v) const {
  if (!lockCursor) return v;
  return {engine::Mathf::Clamp01(v.x), engine::Mathf::Clamp01(v.y)};
}

engine::Vector2 TouchManager::ScreenScale(const engine::Vector2& v) const { return Divide(v, _screenSize); }

void TouchManager::TouchPath() {
  GameData* data = gameData();
  if (data == nullptr) return;
  const int count = engine::Input::TouchCount();
  if (count >= 1) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        Write(data->touchInitialPositionScreen, touch.position);
        Write(data->touchPositionScreen, touch.position);
        Write(data->touchInitialPositionViewport, Divide(touch.position, _screenSize));
        Write(data->touchPositionViewport, Divide(touch.position, _screenSize));
        Write(data->touchDown, true);
        Raise(data->onTouchBegan);
        break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        Write(data->touchPositionScreen, touch.position);
        Write(data->touchPositionViewport, Divide(touch.position, _screenSize));
        SetDeltaPosition(Divide(touch.deltaPosition, _screenSize));
        SetDeltaPositionScreen(touch.deltaPosition);
        // A finger at rest still refreshes the position and delta, but raises no move event.
        if (touch.phase == engine::TouchPhase::Moved) Raise(data->onTouchMoved);
        break;
      case engine::TouchPhase::Ended:
        // The end event goes out between the two groups of writes: listeners see `touchDown`
        // already false but can still read where the touch began and ended. Clearing the positions
        // first would give them zeros.
        Write(data->touchDown, false);
        Raise(data->onTouchEnded);
        Write(data->touchInitialPositionScreen, engine::Vector2{});
        Write(data->touchPositionScreen, engine::Vector2{});
        Write(data->touchInitialPositionViewport, engine::Vector2{});
        Write(data->touchPositionViewport, engine::Vector2{});
        Write(data->touchDeltaPosition, engine::Vector2{});
        Write(data->touchDeltaPositionScreen, engine::Vector2{});
        break;
      case engine::TouchPhase::Canceled:
        // Kept as designed: touchDown stays true until a later touch ends.
        break;
    }
  }
  // A second finger has no variables of its own. Lifting it raises the end event without changing
  // `touchDown`, so listeners can receive an end while the first finger is still down.
  if (count >= 2 && engine::Input::GetTouch(1).phase == engine::TouchPhase::Ended) Raise(data->onTouchEnded);
}

void TouchManager::MousePath(bool released, bool pressed, bool held, const engine::Vector2& mouse) {
  GameData* data = gameData();
  if (data == nullptr) return;
  // The three checks are independent and their order matters: a release and a new press within one
  // frame finish the old touch before the new one begins. As in TouchPath, the end event precedes
  // the clearing of positions.
  if (released) {
    _disableSimulation = true;
    Write(data->touchDown, false);
    Raise(data->onTouchEnded);
    _lastPositionScreen = {};
    _lastPositionViewport = {};
    Write(data->touchDeltaPosition, engine::Vector2{});
    Write(data->touchDeltaPositionScreen, engine::Vector2{});
    Write(data->touchInitialPositionScreen, engine::Vector2{});
    Write(data->touchPositionScreen, engine::Vector2{});
    Write(data->touchInitialPositionViewport, engine::Vector2{});
    Write(data->touchPositionViewport, engine::Vector2{});
  }
  if (pressed) {
    _disableSimulation = true;
    // Setting the last positions here makes the held branch, which can run in the same frame,
    // compute a delta of zero, so a press alone raises no move event.
    _lastPositionScreen = LockCursorScreen(mouse);
    _lastPositionViewport = LockCursorViewport(Divide(mouse, _screenSize));
    Write(data->touchInitialPositionScreen, mouse);
    Write(data->touchPositionScreen, LockCursorScreen(mouse));
    Write(data->touchInitialPositionViewport, Divide(mouse, _screenSize));
    Write(data->touchPositionViewport, LockCursorViewport(Divide(mouse, _screenSize)));
    Write(data->touchDown, true);
    Raise(data->onTouchBegan);
  }
  if (held) {
    _disableSimulation = true;
    const engine::Vector2 screen = LockCursorScreen(mouse);
    const engine::Vector2 viewport = LockCursorViewport(Divide(mouse, _screenSize));
    Write(data->touchPositionScreen, screen);
    Write(data->touchPositionViewport, viewport);
    // Both points have been through LockCursorViewport, so with the lock on, dragging further past
    // an edge adds no movement along that axis.
    const engine::Vector2 delta = viewport - _lastPositionViewport;
    SetDeltaPosition(delta);
    Write(data->touchDeltaPositionScreen, screen - _lastPositionScreen);
    // The limit is on the squared length, so movement below 0.00001 of the viewport does not count
    // as a move.
    if (delta.sqrMagnitude() >= 1e-10f) Raise(data->onTouchMoved);
    _lastPositionViewport = viewport;
    _lastPositionScreen = screen;
  }
}

void TouchManager::ResetInitialPosition() {
  GameData* data = gameData();
  if (data == nullptr) return;
  if (engine::Application::Current().IsEditor()) {
    // The mouse has a position even with no button down, so the editor needs `touchDown` to tell
    // whether there is a touch to restart. On a device the touch count answers that.
    const bool down = data->touchDown && data->touchDown->value();
    if (!down) return;
    const engine::Vector2 mouse = engine::Input::MousePosition();
    Write(data->touchInitialPositionScreen, mouse);
    Write(data->touchInitialPositionViewport, Divide(mouse, _screenSize));
  } else if (engine::Input::TouchCount() >= 1) {
    const engine::Vector2 position = engine::Input::GetTouch(0).position;
    Write(data->touchInitialPositionScreen, position);
    Write(data->touchInitialPositionViewport, Divide(position, _screenSize));
  }
}

bool TouchManager::IsPositionOutsideGameView(const engine::Vector2& position) const {
  const engine::Camera* camera = engine::Camera::Main();
  // Without a main camera every position counts as outside, which also keeps SimulatedInputs from
  // acting. The borders 0 and 1 themselves count as inside.
  if (camera == nullptr) return true;
  const engine::Vector3 viewport = camera->ScreenToViewportPoint({position.x, position.y, 0});
  return viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1;
}

void TouchManager::SimulatedInputs() {
  const engine::Vector2 mouse = engine::Input::MousePosition();
  // A mouse at exactly (0, 0) is ignored as well.
  if (_disableSimulation || mouse.sqrMagnitude() == 0.0f || IsPositionOutsideGameView(mouse)) return;
  MousePath(engine::Input::GetMouseButtonUp(0), engine::Input::GetMouseButtonDown(0),
            engine::Input::GetMouseButton(0), mouse);
}

}  // namespace vesk
