/*
 * Keeps an option list, a chosen index and an open flag in step with the caption label. Value
 * changes go through Set, which clamps, stores, refreshes the caption and only then notifies.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

namespace engine {

void Dropdown::DeclareFields(FieldListBuilder& f) {
  Selectable::DeclareFields(f);
  f.Add("captionText", &Dropdown::captionText);
  f.Add("options", &Dropdown::_options);
  f.Add("value", &Dropdown::_value);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) _options.push_back(DropdownOption{text, {}});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& options) {
  _options.insert(_options.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  _options.clear();
  _value = 0;
  RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
  // Stays at 0 for an empty list, so the clamp range is valid. With three options last is 2, and a
  // request for 5 stores 2.
  const int last = std::max(0, static_cast<int>(_options.size()) - 1);
  const int next = std::clamp(value, 0, last);
  const bool changed = next != _value;
  _value = next;
  RefreshShownValue();
  if (changed && notify) onValueChanged.Invoke(_value);
}

void Dropdown::RefreshShownValue() {
  TextGraphic* caption = captionText.Get();
  if (caption == nullptr) return;
  // Index 0 is out of range while there are no options, which gives the empty caption.
  const bool valid = _value >= 0 && _value < static_cast<int>(_options.size());
  caption->SetText(valid ? _options[static_cast<std::size_t>(_value)].text : std::string());
}

void Dropdown::Show() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  _expanded = true;
}

void Dropdown::Hide() { _expanded = false; }

void Dropdown::ChooseOption(int index) {
  if (!_expanded) return;
  // Closes first, so onValueChanged listeners already see the list as closed.
  Hide();
  SetValue(index);
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (_expanded) Hide();
  else Show();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  _expanded = false;
}

}  // namespace engine
