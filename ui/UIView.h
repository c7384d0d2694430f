#pragma once
// One screen of the interface, standing for one MenuState value. Code never
// shows a screen by reference: it assigns gameData.menuState, every view
// observes every assignment, and the views decide together, through the
// shared queues, which screens to hide and show. The view the new state names
// applies those decisions at the end of the frame (after its showDelay).
//
// Show() and Hide() are also called directly by the framework
// (VeskUtilities::ShowUIView/HideUIView); direct calls leave the history and
// the queues untouched.
//
// The registry, the queues and the history are per engine context and belong
// to the set of screens of one scene: removing any registered view clears
// them all. Every routine of a view runs on the shared routine host, so
// deactivating the view's object does not stop them; the view stops its own
// routines when it is removed.
//
// Durations and delays are real seconds; animations run on unscaled time.
//
// Thread: main thread only.

#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "framework/VeskBehavior.h"
#include "variables/MenuState.h"

namespace engine {
class Canvas;
class CanvasGroup;
class GraphicRaycaster;
class RectTransform;
}  // namespace engine

namespace vesk {

class UIView : public VeskBehavior {
 public:
  enum class StartType : int { None = 0, Show = 1, Hide = 2 };
  enum class AnimationType : int { Instant = 0, Fade = 1, Scale = 2 };

  using Table = std::map<MenuState, engine::Handle<UIView>>;
  using StateList = std::vector<MenuState>;

  // The common duration of the show and hide animations, in seconds.
  static constexpr float kAnimationDuration = 0.3f;

  MenuState viewName = MenuState::None;
  StartType startType = StartType::Hide;
  bool overlay = false;
  AnimationType showAnimation = AnimationType::Instant;
  float showDelay = 0.0f;
  bool overrideShowDuration = false;
  float showDuration = 0.3f;
  bool hideSelf = true;
  AnimationType hideAnimation = AnimationType::Instant;
  // Kept as designer data; no operation waits for it.
  float hideDelay = 0.0f;
  bool overrideHideDuration = false;
  float hideDuration = 0.3f;
  StateList onShowShowUIViews;
  StateList onShowHideUIViews;
  StateList onHideShowUIViews;
  StateList onHideHideUIViews;

  // The one view registered per menu state. Entries are weak: a destroyed
  // view reads as absent.
  static Table& UIViewTable() { return Shared().table; }
  // States the next applied transition shows, and hides unless also shown.
  static StateList& UIViewToShow() { return Shared().toShow; }
  static StateList& UIViewToHide() { return Shared().toHide; }
  // One entry per started transition, cleared by a handled Back.
  static StateList& PreviousUIView() { return Shared().previous; }

  // Value callback of gameData.menuState; see the four steps in the .cpp.
  void OnMenuStateChanged(MenuState menuState);

  // Nothing when already visible; otherwise starts the show routine. Virtual
  // so the framework's tests can stand in a recording screen.
  virtual void Show();
  // Nothing when not visible; otherwise starts the hide routine.
  virtual void Hide();

  // After VeskBehavior's reset, viewName becomes the first MenuState member,
  // in value order, whose name occurs in the object's name.
  void Reset() override;
  // The member Reset() picks for an object name; `current` when none occurs.
  static MenuState ViewNameForObjectName(std::string_view objectName, MenuState current);

  bool IsVisible() const { return _isVisible; }
  bool IsInTransition() const { return _isInTransition; }
  // False for a view refused because its state already had one, and for a
  // view of None, which names no screen.
  bool IsRegistered() const { return _registered; }
  float ShowDurationInUse() const { return overrideShowDuration ? showDuration : kAnimationDuration; }
  float HideDurationInUse() const { return overrideHideDuration ? hideDuration : kAnimationDuration; }

 protected:
  void Wake() override;
  void Start() override;
  void OnRemoved() override;

 private:
  struct Statics {
    Table table;
    StateList toShow;
    StateList toHide;
    StateList previous;
  };
  static Statics& Shared() { return engine::Engine::Current()->State<Statics>(); }

  engine::Routine Transition();
  engine::Routine ShowRoutine(float wait);
  engine::Routine HideRoutine(float wait);
  void Animate(AnimationType animation, bool show, float duration);
  void SetRaycasterEnabled(bool enabled);
  void SetCanvasEnabled(bool enabled);

  engine::Handle<engine::Canvas> _canvas;
  engine::Handle<engine::CanvasGroup> _canvasGroup;
  engine::Handle<engine::RectTransform> _rectTransform;
  engine::Handle<engine::GraphicRaycaster> _raycaster;
  bool _isVisible = false;
  bool _isInTransition = false;
  bool _registered = false;
  engine::RoutineHandle _transition;
  engine::RoutineHandle _showRoutine;
  engine::RoutineHandle _hideRoutine;
};

}  // namespace vesk
