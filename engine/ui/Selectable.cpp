/*
 * Tracks pointer state for a widget and links it to the event system's selection. Enabling
 * registers it with the current UiContext and disabling removes it, so overrides of OnEnable and
 * OnDisable must call these versions. Selection itself is not stored here: IsSelected compares the
 * event system's selected object with this one.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiContext.h"

namespace engine {

Selectable::Selectable()
    : PointerHandler({PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Enter, PointerEventKind::Exit}) {}

Selectable::Selectable(std::initializer_list<PointerEventKind> moreKinds) : Selectable() { AddPointerKinds(moreKinds); }

void Selectable::DeclareFields(FieldListBuilder& f) {
  Behaviour::DeclareFields(f);
  f.Add("interactable", &Selectable::_interactable);
  f.Add("navigation", &Selectable::navigation)
      .Names({{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Automatic", 3}, {"Explicit", 4}});
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::AllowsInteraction(GetGameObject()); }

bool Selectable::IsSelected() const {
  const EventSystem* system = EventSystem::Current();
  return system && system->CurrentSelectedGameObject() == &GetGameObject();
}

void Selectable::Select() {
  // A request made while a selection is already under way is dropped, not queued.
  if (EventSystem* system = EventSystem::Current(); system && !system->AlreadySelecting()) {
    system->SetSelectedGameObject(&GetGameObject());
  }
}

RectTransform* Selectable::GetRectTransform() const { return GetGameObject().GetComponent<RectTransform>(); }

std::vector<Selectable*> Selectable::AllSelectables() { return UiContext::Current().Selectables(); }

void Selectable::OnEnable() { UiContext::Current().AddSelectable(*this); }

void Selectable::OnDisable() {
  UiContext::Current().RemoveSelectable(*this);
  // A disabled widget may miss the matching up or exit event, so the flags are cleared to keep it
  // from coming back pressed.
  _pointerDown = false;
  _pointerInside = false;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable() && navigation != NavigationMode::None) Select();
  // Set even when the widget is not interactable: the flag records the press, not whether it had
  // an effect.
  _pointerDown = true;
}

void Selectable::OnPointerUp(PointerEventData&) { _pointerDown = false; }
void Selectable::OnPointerEnter(PointerEventData&) { _pointerInside = true; }
void Selectable::OnPointerExit(PointerEventData&) { _pointerInside = false; }

}  // namespace engine
