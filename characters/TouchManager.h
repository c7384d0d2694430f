#pragma once
// Turns the device's first touch (the left mouse button inside the editor)
// into the game data's shared touch variables and its three touch events,
// once per frame. Works in every game state; consumers test the state.
//
// Units: "Screen" values in pixels, "Viewport" values in screen fractions,
// `touchDeltaPosition` in screen widths on both axes. The screen size is
// taken once, when the manager starts.
//
// Thread: main thread only.

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class TouchManager : public VeskBehavior {
 public:
  // Clamp mouse positions to the screen (mouse paths).
  bool lockCursor = true;

  static void DeclareFields(engine::FieldListBuilder& f) {
    VeskBehavior::DeclareFields(f);
    f.Add("lockCursor", &TouchManager::lockCursor);
  }

  // touchDeltaPosition = (delta.x, delta.y * height / width), delta in
  // screen fractions.
  void SetDeltaPosition(const engine::Vector2& delta);
  void SetDeltaPositionScreen(const engine::Vector2& delta);
  engine::Vector2 LockCursorScreen(const engine::Vector2& v) const;
  engine::Vector2 LockCursorViewport(const engine::Vector2& v) const;
  engine::Vector2 ScreenScale(const engine::Vector2& v) const;
  // Makes the current position the start of the touch.
  void ResetInitialPosition();
  // A further mouse path writing as the editor path does; nothing while the
  // editor path saw the button this frame, at (0, 0) or outside the view.
  void SimulatedInputs();
  bool IsPositionOutsideGameView(const engine::Vector2& position) const;
  void FocusGameView() {}

 protected:
  void Start() override;
  void Update() override;
  void OnRemoved() override;

 private:
  void TouchPath();
  void MousePath(bool released, bool pressed, bool held, const engine::Vector2& mouse);

  engine::Handle<engine::EventSystem> _eventSystem;
  engine::Vector2 _lastPositionScreen;
  engine::Vector2 _lastPositionViewport;
  engine::Vector2 _screenSize;
  float _screenRatio = 0;
  bool _disableSimulation = false;
};

}  // namespace vesk
