/*
 * Turns touches or the mouse into pointer events on handler components, and owns the selection.
 * Process takes one pointer at a time: a raycast finds the object under it, then the press,
 * release, hover and drag steps compare that object with the state kept in _pointers from earlier
 * passes. Events go out through Execute, while GetEventHandler picks the receiver by climbing the
 * parents. Handlers run in the middle of these steps and can change the hierarchy, so later steps
 * look objects up again or test their handles.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/input/Input.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiContext.h"

namespace engine {
namespace {

// Shares the key space of _pointers with the finger ids, and equals the default argument of
// IsPointerOverGameObject.
constexpr int kMousePointer = -1;

bool HandlerActive(Component& component) {
  // A handler that is not a Behaviour has no enabled flag to test, so its object's activity
  // decides.
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) return behaviour->IsActiveAndEnabled();
  return component.GetGameObject().ActiveInHierarchy();
}

bool HasHandler(const GameObject& object, PointerEventKind kind) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* component = object.ComponentAt(i);
    auto* handler = dynamic_cast<PointerHandler*>(component);
    if (handler && handler->HandlesPointer(kind) && HandlerActive(*component)) return true;
  }
  return false;
}

GameObject* SelectHandler(GameObject* object) {
  for (GameObject* current = object; current != nullptr; current = current->ParentObject()) {
    for (Selectable* selectable : current->GetComponents<Selectable>()) {
      // Interactability is not asked for: a selectable that is enabled but not interactable still
      // counts as the object's select handler.
      if (selectable->IsActiveAndEnabled()) return current;
    }
  }
  return nullptr;
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* object) {
  for (const GameObject* current = object; current != nullptr; current = current->ParentObject()) {
    if (current == ancestor) return true;
  }
  return false;
}

}  // namespace

void EventSystem::DeclareFields(FieldListBuilder& f) {
  Behaviour::DeclareFields(f);
  f.Add("pixelDragThreshold", &EventSystem::pixelDragThreshold);
  f.Add("sendNavigationEvents", &EventSystem::sendNavigationEvents);
}

EventSystem* EventSystem::Current() {
  if (Engine::Current() == nullptr) return nullptr;
  return UiContext::Current().CurrentEventSystem();
}

void EventSystem::OnEnable() { UiContext::Current().AddEventSystem(*this); }

void EventSystem::OnDisable() {
  UiContext::Current().RemoveEventSystem(*this);
  _pointers.clear();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  if (_selecting) {
    Log::Error("Attempting to select while already selecting an object.", this);
    return;
  }
  GameObject* previous = _selected.Get();
  if (previous == object) return;
  _selecting = true;
  if (previous != nullptr) {
    for (Selectable* selectable : previous->GetComponents<Selectable>()) {
      Handle<Selectable> alive(selectable);
      GuardedCall(selectable, [&] {
        if (alive) alive->OnDeselect();
      });
    }
    // Kept when nothing was selected before: after selecting A, then null, then B, the last
    // selected object is still A.
    _lastSelected = Handle<GameObject>(previous);
  }
  _selected = Handle<GameObject>(object);
  if (object != nullptr) {
    for (Selectable* selectable : object->GetComponents<Selectable>()) {
      Handle<Selectable> alive(selectable);
      GuardedCall(selectable, [&] {
        if (alive) alive->OnSelect();
      });
    }
  }
  // Cleared before the notice, so a listener of onSelectionChanged may select again, which a
  // handler inside OnSelect or OnDeselect may not.
  _selecting = false;
  onSelectionChanged.Invoke(previous, object);
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) {
  std::vector<RaycastResult> results;
  RaycastInto(screenPoint, results);
  return results;
}

void EventSystem::RaycastInto(const Vector2& screenPoint, std::vector<RaycastResult>& results) {
  results.clear();
  // Only the enabled raycasters, in creation order (a disabled one hits nothing).
  UiContext::Current().Raycasters(_raycasters);
  for (GraphicRaycaster* raycaster : _raycasters) raycaster->Raycast(screenPoint, results);
  // Topmost first; hits of equal rank keep their order. An insertion sort:
  // stable without a temporary buffer, and the hits are few.
  auto above = [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
  };
  // Each hit moves up past those it ranks strictly above, so ties keep their order. Sorting orders
  // 1, 3, 2 become 3, 1, 2 and then 3, 2, 1.
  for (std::size_t i = 1; i < results.size(); ++i) {
    std::size_t j = i;
    while (j > 0 && above(results[i], results[j - 1])) --j;
    if (j != i) std::rotate(results.begin() + static_cast<std::ptrdiff_t>(j),
                            results.begin() + static_cast<std::ptrdiff_t>(i),
                            results.begin() + static_cast<std::ptrdiff_t>(i) + 1);
  }
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const auto found = _pointers.find(pointerId);
  // Reads the hover state left by the last pass without a new raycast. An object destroyed since
  // then counts as not being there.
  return found != _pointers.end() && found->second.pointerEnter.Exists();
}

bool EventSystem::Execute(GameObject* object, PointerEventKind kind, PointerEventData& data) {
  // Lets callers pass an expired handle's Get() or a failed lookup straight in.
  if (object == nullptr) return false;
  // Gathered before the first call, because a handler may add or remove components while the event
  // is being delivered.
  std::vector<Handle<Component>> handlers;
  for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
    Component* component = object->ComponentAt(i);
    auto* handler = dynamic_cast<PointerHandler*>(component);
    if (handler && handler->HandlesPointer(kind)) handlers.emplace_back(component);
  }
  bool any = false;
  for (const Handle<Component>& entry : handlers) {
    Component* component = entry.Get();
    // Tested at each handler's turn, so one that an earlier handler destroyed or disabled is
    // skipped.
    if (component == nullptr || !HandlerActive(*component)) continue;
    auto* handler = dynamic_cast<PointerHandler*>(component);
    any = true;
    GuardedCall(component, [&] { handler->Dispatch(kind, data); });
  }
  return any;
}

GameObject* EventSystem::GetEventHandler(GameObject* object, PointerEventKind kind) {
  for (GameObject* current = object; current != nullptr; current = current->ParentObject()) {
    if (HasHandler(*current, kind)) return current;
  }
  return nullptr;
}

Handle<GameObject> EventSystem::ExecuteHierarchy(GameObject* object, PointerEventKind kind, PointerEventData& data) {
  // Taken before the dispatch, so the result can be tested even when the handler destroys its own
  // object.
  const Handle<GameObject> handler(GetEventHandler(object, kind));
  if (handler.Exists()) Execute(handler.Get(), kind, data);
  return handler;
}

PointerEventData& EventSystem::PointerData(int pointerId) {
  // References to map entries survive the insertion and removal of other pointers, so callers can
  // hold the result until this entry itself is erased.
  auto [entry, added] = _pointers.try_emplace(pointerId);
  if (added) entry->second.pointerId = pointerId;
  return entry->second;
}

// Objects are held by handle across every dispatch: a handler may destroy
// anything, even at once.
void EventSystem::Hover(PointerEventData& data, GameObject* targetObject) {
  const Handle<GameObject> target(targetObject);
  // A null target does not return here, since the objects still hovered must get their exit.
  if (targetObject != nullptr && data.pointerEnter.Get() == targetObject) return;
  // Leave every hovered object that is not at or above the new target.
  std::vector<Handle<GameObject>> kept;
  // A copy, because Exit handlers are given data itself and could change the list during the loop.
  const std::vector<Handle<GameObject>> hovered = data.hovered;
  for (const Handle<GameObject>& object : hovered) {
    GameObject* live = object.Get();
    if (live == nullptr) continue;
    // Shared parents stay hovered: moving from one button to its sibling in a panel sends exit to
    // the first and enter to the second, and nothing to the panel.
    if (target.Exists() && IsAncestorOrSelf(live, target.Get())) {
      kept.push_back(object);
      continue;
    }
    Execute(live, PointerEventKind::Exit, data);
  }
  data.hovered = kept;
  data.pointerEnter = target;
  std::vector<Handle<GameObject>> entering;
  for (GameObject* current = target.Get(); current != nullptr; current = current->ParentObject()) {
    const bool already = std::any_of(data.hovered.begin(), data.hovered.end(),
                                     [&](const Handle<GameObject>& h) { return h.Get() == current; });
    if (already) break;
    entering.emplace_back(current);
  }
  for (const Handle<GameObject>& object : entering) {
    if (GameObject* live = object.Get()) {
      // Recorded before the call, so an Enter handler already finds its object in the hovered
      // list. Enter goes out from the hit upwards.
      data.hovered.push_back(object);
      Execute(live, PointerEventKind::Enter, data);
    }
  }
}

void EventSystem::DeselectIfSelectionChanged(GameObject* over) {
  // Pressing empty space finds no select handler and so clears the selection; pressing a child of
  // the selected object finds that object and keeps it.
  if (SelectHandler(over) != _selected.Get()) SetSelectedGameObject(nullptr);
}

void EventSystem::Press(PointerEventData& data, const Handle<GameObject>& over) {
  data.eligibleForClick = true;
  // Drag runs later in the same pass and returns on a zero delta, so a drag does not begin in the
  // pass of the press.
  data.delta = Vector2::zero;
  data.dragging = false;
  // Set before Down is sent, so a Down handler can turn the threshold off for this press.
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  DeselectIfSelectionChanged(over.Get());
  Hover(data, over.Get());
  Handle<GameObject> pressed(GetEventHandler(over.Get(), PointerEventKind::Down));
  if (pressed.Exists()) Execute(pressed.Get(), PointerEventKind::Down, data);
  else pressed = Handle<GameObject>(GetEventHandler(over.Get(), PointerEventKind::Click));
  data.pointerPress = pressed;
  data.rawPointerPress = over;
  data.clickCount = 0;
  data.pointerDrag = Handle<GameObject>(GetEventHandler(over.Get(), PointerEventKind::Drag));
}

void EventSystem::Release(PointerEventData& data, const Handle<GameObject>& over, bool mayClick) {
  const Handle<GameObject> pressed = data.pointerPress;
  // Up comes first, then a possible click, then the end of the drag. The click handler is looked
  // up after Up, so it reflects what Up changed.
  Execute(pressed.Get(), PointerEventKind::Up, data);
  GameObject* clickHandler = GetEventHandler(over.Get(), PointerEventKind::Click);
  // The Exists test matters when nothing handles the press: both sides would then be null and
  // compare equal.
  if (mayClick && pressed.Exists() && pressed.Get() == clickHandler && data.eligibleForClick) {
    data.clickCount += 1;
    Execute(pressed.Get(), PointerEventKind::Click, data);
  }
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  if (data.dragging) Execute(data.pointerDrag.Get(), PointerEventKind::EndDrag, data);
  data.dragging = false;
  data.pointerDrag = nullptr;
}

void EventSystem::Drag(PointerEventData& data) {
  const Handle<GameObject> dragged = data.pointerDrag;
  if (!dragged.Exists() || data.delta.sqrMagnitude() <= 0.0f) return;
  if (!data.dragging) {
    const float threshold = static_cast<float>(pixelDragThreshold);
    // Compares squared lengths, measured from the press position and not per pass. With a
    // threshold of 10, an offset of (6, 7) gives 85 and waits, while (6, 8) gives 100 and starts
    // the drag.
    if (data.useDragThreshold && (data.position - data.pressPosition).sqrMagnitude() < threshold * threshold) return;
    Execute(dragged.Get(), PointerEventKind::BeginDrag, data);
    data.dragging = true;
  }
  // Only a drag on another object cancels the press. When one object is both pressed and dragged,
  // it stays eligible and can still get a click on release.
  if (data.pointerPress.Get() != dragged.Get()) {
    Execute(data.pointerPress.Get(), PointerEventKind::Up, data);
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  Execute(dragged.Get(), PointerEventKind::Drag, data);
}

void EventSystem::ProcessTouch(const Touch& touch) {
  PointerEventData& data = PointerData(touch.fingerId);
  data.position = touch.position;
  data.delta = touch.deltaPosition;
  data.scrollDelta = Vector2::zero;
  RaycastInto(touch.position, _hits);
  data.pointerCurrentRaycast = _hits.empty() ? RaycastResult{} : _hits.front();
  const Handle<GameObject> over = data.pointerCurrentRaycast.gameObject;
  const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  if (touch.phase == TouchPhase::Began) Press(data, over);
  if (released) {
    Release(data, over, touch.phase == TouchPhase::Ended);
    Hover(data, nullptr);
    // Must come last, as data refers to the entry being erased.
    _pointers.erase(touch.fingerId);
    return;
  }
  Hover(data, over.Get());
  Drag(data);
}

void EventSystem::ProcessMouse(const InputState& input) {
  PointerEventData& data = PointerData(kMousePointer);
  data.position = input.MousePosition();
  data.delta = input.MouseDelta();
  data.scrollDelta = input.MouseScrollDelta();
  RaycastInto(data.position, _hits);
  data.pointerCurrentRaycast = _hits.empty() ? RaycastResult{} : _hits.front();
  const Handle<GameObject> over = data.pointerCurrentRaycast.gameObject;
  if (input.MouseButtonDown(0)) Press(data, over);
  // Press has already run when both edges fall in one pass, so a very short click is still
  // delivered.
  if (input.MouseButtonUp(0)) Release(data, over, true);
  Hover(data, over.Get());
  // Returns early in a pass with a press, which zeroed the delta, or a release, which cleared
  // pointerDrag.
  Drag(data);
  if (data.scrollDelta.sqrMagnitude() > 0.0f) ExecuteHierarchy(over.Get(), PointerEventKind::Scroll, data);
}

void EventSystem::Process() {
  const InputState& input = Input::State();
  // A copy: handlers may queue input. Kept to reuse its storage.
  _touches = input.Touches();
  for (const Touch& touch : _touches) ProcessTouch(touch);
  if (_touches.empty() && !input.MouseAsTouch()) ProcessMouse(input);
}

}  // namespace engine
