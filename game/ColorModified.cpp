/*
 * Shows through colour whether a bound control's value was changed. Wake finds the control and
 * parts, records colours and subscribes to the control's change notice; Refresh then derives every
 * colour afresh from the control's state, so it can be called repeatedly and at any time after
 * Wake.
 */
#include "game/ColorModified.h"

#include "engine/core/GameObject.h"
#include "game/GameData.h"
#include "ui/UITheme.h"

namespace vesk {

void ColorModified::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("optionalText", &ColorModified::optionalText);
  f.Add("overrideOptionalColor", &ColorModified::overrideOptionalColor);
  f.Add("optionalColor", &ColorModified::optionalColor);
}

void ColorModified::Wake() {
  _submitBehavior = GetGameObject().GetComponentInParent<SubmitBehavior>(true);
  _text = GetComponent<engine::TextLabel>();
  _image = GetComponent<engine::Image>();
  const GameData* data = gameData();
  if (UITheme* theme = data != nullptr ? data->UITheme.Get() : nullptr) {
    _themeModifiedColor = theme->GetColor("Modified");
    _optionalModifiedColor = theme->GetColor(overrideOptionalColor ? optionalColor : std::string("White"));
  }
  if (SubmitBehavior* control = _submitBehavior.Get()) {
    _subscription = control->OnValueChanged.Add([this] { Refresh(); }, this);
  }
  // The starting colours have to be read before the Refresh at the end of Wake, which may already
  // overwrite them with the modified ones.
  if (const engine::TextLabel* text = _text.Get()) _initialColor = text->color;
  if (const engine::Image* image = _image.Get()) _initialColor = image->color;
  if (const engine::TextLabel* text = optionalText.Get()) _optionalInitialColor = text->color;
  Refresh();
}

void ColorModified::OnEnable() { Refresh(); }

void ColorModified::OnRemoved() {
  // The notice list belongs to the control, so once the control is gone there is no list to remove
  // from.
  if (SubmitBehavior* control = _submitBehavior.Get()) control->OnValueChanged.Remove(_subscription);
}

void ColorModified::Refresh() {
  const SubmitBehavior* control = _submitBehavior.Get();
  const bool modified = control != nullptr && control->HasBeenModified();
  if (engine::TextLabel* text = _text.Get()) text->color = modified ? _themeModifiedColor : _initialColor;
  if (engine::Image* image = _image.Get()) image->color = modified ? _themeModifiedColor : _initialColor;
  if (engine::TextLabel* text = optionalText.Get()) {
    text->color = modified ? _optionalModifiedColor : _optionalInitialColor;
  }
}

}  // namespace vesk
