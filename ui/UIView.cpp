/*
 * Turns assignments of the menu state into screens being hidden and shown. Each registered view
 * reacts to a new state on its own: leaving views add to the shared queues, and the view that owns
 * the state starts a transition, which applies the queues after the end of the frame. Show and
 * Hide then switch canvas, object and raycaster around an optional tween, with a routine finishing
 * the work once the tween's time has passed. The visible flag changes at the start of that work,
 * not at its end.
 */
#include "ui/UIView.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Transform.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasGroupTweens.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/VeskCoroutiner.h"
#include "game/GameData.h"
#include "variables/VeskMenuState.h"

namespace vesk {

namespace {

// Used for log text; a value outside the enumeration gives "?".
std::string_view NameOf(MenuState state) {
  for (const engine::EnumName& member : VeskEnumMembers<MenuState>::kMembers) {
    if (member.value == static_cast<std::int64_t>(state)) return member.name;
  }
  return "?";
}

void Append(UIView::StateList& to, const UIView::StateList& from) { to.insert(to.end(), from.begin(), from.end()); }

// Keeps the first occurrence of each state, in order.
void RemoveDuplicates(UIView::StateList& list) {
  UIView::StateList unique;
  for (MenuState state : list) {
    if (std::find(unique.begin(), unique.end(), state) == unique.end()) unique.push_back(state);
  }
  list = std::move(unique);
}

bool Contains(const UIView::StateList& list, MenuState state) {
  return std::find(list.begin(), list.end(), state) != list.end();
}

// Uses find because operator[] would insert an empty entry for each state that is merely asked
// about. Null means that no view was registered or that it has since been destroyed.
UIView* Registered(MenuState state) {
  auto& table = UIView::UIViewTable();
  const auto found = table.find(state);
  return found == table.end() ? nullptr : found->second.Get();
}

}  // namespace

void UIView::Wake() {
  VeskBehavior::Wake();
  // None names no screen: such a view stays out of navigation, silently.
  if (viewName != MenuState::None) {
    UIView* existing = Registered(viewName);
    if (existing != nullptr && existing != this) {
      engine::Log::Error(
          "A UIView for " + std::string(NameOf(viewName)) + " already exists: this one stays out of navigation", this);
    } else {
      UIViewTable()[viewName] = this;
      _registered = true;
    }
  }
  // All four components are optional; the code that uses them checks each handle first.
  _canvas = GetComponent<engine::Canvas>();
  _canvasGroup = GetComponent<engine::CanvasGroup>();
  _rectTransform = GetComponent<engine::RectTransform>();
  _raycaster = GetComponent<engine::GraphicRaycaster>();
  // An unregistered view never listens to the menu state, so only direct Show and Hide calls can
  // drive it.
  if (!_registered) return;
  if (GameData* data = gameData(); data != nullptr && data->menuState.Exists()) {
    data->menuState->BindListener(this, &UIView::OnMenuStateChanged);
  }
}

void UIView::Start() {
  if (!_registered) return;
  if (startType != StartType::None) {
    // Cleared before the Show below, which returns at once for a view that counts as visible.
    _isVisible = false;
    if (_rectTransform.Exists()) _rectTransform->SetAnchoredPosition3D(engine::Vector3(0.0f, 0.0f, 0.0f));
    SetRaycasterEnabled(false);
    SetCanvasEnabled(false);
    GetGameObject().SetActive(false);
    if (startType == StartType::Show) Show();
  }
  if (GameData* data = gameData(); data != nullptr && data->menuState.Exists()) {
    // The state may have been assigned before this view was listening, so the current value is
    // replayed; the view it names then starts its transition.
    OnMenuStateChanged(data->menuState->value());
  }
}

void UIView::OnRemoved() {
  VeskCoroutiner::Stop(_transition);
  VeskCoroutiner::Stop(_showRoutine);
  VeskCoroutiner::Stop(_hideRoutine);
  // A refused duplicate never belonged to the registry and leaves it alone.
  if (_registered) {
    Statics& shared = Shared();
    shared.table.clear();
    shared.toShow.clear();
    shared.toHide.clear();
    shared.previous.clear();
  }
  VeskBehavior::OnRemoved();
}

void UIView::OnMenuStateChanged(MenuState menuState) {
  StateList& previous = PreviousUIView();
  // 1. Back: the view shown last sends the screen one step back.
  if (menuState == MenuState::Back && previous.size() > 1 && previous.back() == viewName) {
    // With history [A, B], the view of B handles Back: the target is A, the entry before the last.
    // With fewer than two entries Back is handled like any other state.
    const MenuState target = previous[previous.size() - 2];
    // Cleared before the assignment, so that the entry A's view pushes in response survives and
    // the history becomes [A].
    previous.clear();
    if (GameData* data = gameData(); data != nullptr && data->menuState.Exists()) data->menuState->value(target);
    return;
  }
  // 2. Own state.
  if (menuState == viewName) {
    // A repeated assignment during a pending transition adds neither a history entry nor a second
    // routine.
    if (!_isInTransition) {
      previous.push_back(menuState);
      _transition = VeskCoroutiner::Start(Transition());
    }
    return;
  }
  // 3. Another state: a shown, non-overlay view queues its leaving lists.
  if (GetGameObject().ActiveSelf() && !overlay) {
    if (hideSelf) UIViewToHide().push_back(viewName);
    Append(UIViewToShow(), onHideShowUIViews);
    Append(UIViewToHide(), onHideHideUIViews);
  }
  // 4. Another state cancels this view's pending transition.
  if (_isInTransition && !overlay && !_transition.IsNone()) {
    VeskCoroutiner::Stop(_transition);
    // Only the show queue is dropped; states queued for hiding stay for the transition that
    // follows.
    UIViewToShow().clear();
    _transition = {};
    _isInTransition = false;
  }
}

engine::Routine UIView::Transition() {
  _isInTransition = true;
  // Waiting lets every view handle the new state and fill the queues before they are read,
  // whatever order the listeners run in. This view's own name is also added only after the wait,
  // so a view cancelling its transition in the same frame cannot clear it away.
  co_await engine::WaitForEndOfFrame{};
  // A zero delay applies at this frame's end rather than a frame later.
  if (showDelay > 0.0f) co_await engine::WaitForSecondsRealtime{showDelay};

  StateList& toShow = UIViewToShow();
  StateList& toHide = UIViewToHide();
  toShow.push_back(viewName);
  Append(toShow, onShowShowUIViews);
  Append(toHide, onShowHideUIViews);
  RemoveDuplicates(toShow);
  RemoveDuplicates(toHide);
  // An overlay opens on top of the others, so the hides queued by leaving views are discarded and
  // only its own list applies.
  if (overlay) toHide = onShowHideUIViews;

  // Copies: a Show or Hide may reach code that assigns menuState again.
  const StateList hides = toHide;
  const StateList shows = toShow;
  for (MenuState state : hides) {
    // Showing wins over hiding: with hides [A, B] and shows [B, C], A is hidden, B is left alone
    // and C is shown. B does not flicker, since Show returns at once for a visible view.
    if (Contains(shows, state)) continue;
    if (UIView* view = Registered(state)) view->Hide();
  }
  for (MenuState state : shows) {
    if (UIView* view = Registered(state)) view->Show();
  }
  UIViewToShow().clear();
  UIViewToHide().clear();
  _isInTransition = false;
  _transition = {};
}

void UIView::Show() {
  if (_isVisible) return;
  // A hide still waiting would otherwise switch the canvas and the object off in the middle of the
  // new show.
  VeskCoroutiner::Stop(_hideRoutine);
  _hideRoutine = {};
  _isVisible = true;
  SetCanvasEnabled(true);
  GetGameObject().SetActive(true);
  float wait = 0.0f;
  if (showAnimation == AnimationType::Instant) {
    // An earlier animated hide may have left scale or alpha at 0, so Instant restores both.
    GetTransform().SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    if (_canvasGroup.Exists()) _canvasGroup->SetAlpha(1.0f);
  } else {
    wait = ShowDurationInUse();
    Animate(showAnimation, true, wait);
  }
  // Instant passes a wait of 0 and takes the same route, so the raycaster is enabled in one place.
  _showRoutine = VeskCoroutiner::Start(ShowRoutine(wait));
}

void UIView::Hide() {
  if (!_isVisible) return;
  VeskCoroutiner::Stop(_showRoutine);
  _showRoutine = {};
  _isVisible = false;
  // Touches stop at once, while the canvas stays on until the animation has had its time.
  SetRaycasterEnabled(false);
  float wait = 0.0f;
  if (hideAnimation != AnimationType::Instant) {
    wait = HideDurationInUse();
    Animate(hideAnimation, false, wait);
  }
  _hideRoutine = VeskCoroutiner::Start(HideRoutine(wait));
}

engine::Routine UIView::ShowRoutine(float wait) {
  co_await engine::WaitForSecondsRealtime{wait};
  // The screen takes touches only once its animation has ended.
  SetRaycasterEnabled(true);
  _showRoutine = {};
}

engine::Routine UIView::HideRoutine(float wait) {
  co_await engine::WaitForSecondsRealtime{wait};
  SetCanvasEnabled(false);
  GetGameObject().SetActive(false);
  _hideRoutine = {};
}

// Showing runs from 0 to 1 and hiding from 1 to 0, from the full start value even when an opposite
// animation was cut short. A Fade without a canvas group animates nothing, though the caller still
// waits for the duration.
void UIView::Animate(AnimationType animation, bool show, float duration) {
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  const float from = show ? 0.0f : 1.0f;
  const float to = show ? 1.0f : 0.0f;
  if (animation == AnimationType::Fade) {
    if (!_canvasGroup.Exists()) return;
    engine::CanvasGroup& group = *_canvasGroup;
    tweens.Kill(engine::TweenQuery::ByTarget(engine::CanvasGroupTweens::TargetOf(group).key), true);
    // Written after the kill, so it replaces whatever value the ended tween left behind.
    group.SetAlpha(from);
    engine::CanvasGroupTweens::Fade(tweens, group, to, duration).SetUpdate(true);
  } else if (animation == AnimationType::Scale) {
    engine::Transform& transform = GetTransform();
    tweens.Kill(engine::TweenQuery::ByTarget(engine::TransformTweens::TargetOf(transform).key), true);
    transform.SetLocalScale(engine::Vector3(from, from, from));
    engine::TransformTweens::Scale(tweens, transform, to, duration).SetUpdate(true);
  }
}

void UIView::SetRaycasterEnabled(bool enabled) {
  if (_raycaster.Exists()) _raycaster->SetEnabled(enabled);
}

void UIView::SetCanvasEnabled(bool enabled) {
  if (_canvas.Exists()) _canvas->SetEnabled(enabled);
}

void UIView::Reset() {
  VeskBehavior::Reset();
  viewName = ViewNameForObjectName(GetGameObject().Name(), viewName);
}

MenuState UIView::ViewNameForObjectName(std::string_view objectName, MenuState current) {
  // kMembers is in value order.
  for (const engine::EnumName& member : VeskEnumMembers<MenuState>::kMembers) {
    // Any substring matches, so when one member's name is contained in another's, the one with the
    // lower value wins.
    if (objectName.find(member.name) != std::string_view::npos) return static_cast<MenuState>(member.value);
  }
  return current;
}

}  // namespace vesk
