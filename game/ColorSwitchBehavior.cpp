/*
 * Keeps the colour names of a button's parts in step with its interactable state. Wake records the
 * listeners and their original names; Refresh maps those names through GetColor and stores the
 * state it applied. Update compares that state with the button's and refreshes on a difference, so
 * changes made by other code show too.
 */
#include "game/ColorSwitchBehavior.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace vesk {

void ColorSwitchBehavior::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("reverseColors", &ColorSwitchBehavior::reverseColors);
}

void ColorSwitchBehavior::Wake() {
  _button = GetComponent<engine::Button>();
  _clickableBehavior = GetComponent<ClickableBehavior>();
  _colors.clear();
  _colorsLabel.clear();
  for (UIColorListener* listener : GetGameObject().GetComponentsInChildren<UIColorListener>()) {
    _colors.emplace_back(listener);
  }
  if (const engine::Button* button = _button.Get()) _isInteractable = button->Interactable();
  for (const engine::Handle<UIColorListener>& listener : _colors) {
    // The original name is kept at the same index as its listener. Refresh overwrites the
    // listener's own name, so mapping from that one would lose which parts began as white.
    const std::string& name = listener->ColorName();
    _colorsLabel.push_back(name);
    if (name != _whiteLabel && name != _outlineLabel && _colorLabel.empty()) _colorLabel = name;
  }
}

void ColorSwitchBehavior::OnEnable() { Refresh(); }

void ColorSwitchBehavior::Update() {
  const engine::Button* button = _button.Get();
  if (button != nullptr && _isInteractable != button->Interactable()) Refresh();
}

void ColorSwitchBehavior::Refresh() {
  if (!engine::Application::Current().IsPlaying()) return;
  const engine::Button* button = _button.Get();
  if (button == nullptr) return;
  const bool interactable = button->Interactable();
  for (std::size_t i = 0; i < _colors.size(); ++i) {
    if (UIColorListener* listener = _colors[i].Get()) listener->ColorName(GetColor(_colorsLabel[i], interactable));
  }
  _isInteractable = interactable;
}

std::string ColorSwitchBehavior::GetColor(const std::string& label, bool interactable) const {
  if (label == _outlineLabel) return label;
  // With reverseColors set, a is white and b the button's colour, so an interactable button shows
  // white parts coloured and coloured parts white. A part with a second colour name also takes the
  // button's colour, not its own.
  const std::string& a = reverseColors ? _whiteLabel : _colorLabel;
  const std::string& b = reverseColors ? _colorLabel : _whiteLabel;
  if (label == _whiteLabel) return interactable ? b : a;
  return interactable ? a : b;
}

void ColorSwitchBehavior::OnPointerClick(engine::PointerEventData&) {
  engine::Button* button = _button.Get();
  if (button == nullptr || !button->Interactable()) return;
  button->SetInteractable(false);
  // Records the new state at once, so the next Update finds no difference.
  Refresh();
}

}  // namespace vesk
