/*
 * Recolours the text and image on its own object as the selection moves. Wake finds the parts,
 * records their colours and subscribes to selection changes; each change then runs Refresh, which
 * compares the new selection with the stored target.
 */
#include "game/ColorHighlight.h"

#include "engine/ui/Selectable.h"
#include "game/ColorModified.h"
#include "game/GameData.h"
#include "ui/EventSystemSelection.h"
#include "ui/UITheme.h"

namespace vesk {

void ColorHighlight::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("overrideHightlightColor", &ColorHighlight::overrideHightlightColor);
  f.Add("hightlightColor", &ColorHighlight::hightlightColor);
}

void ColorHighlight::Wake() {
  _colorModified = GetComponent<ColorModified>();
  if (const engine::Selectable* selectable = GetGameObject().GetComponentInParent<engine::Selectable>(true)) {
    _selectionTarget = &selectable->GetGameObject();
  }
  _text = GetComponent<engine::TextLabel>();
  _image = GetComponent<engine::Image>();
  const GameData* data = gameData();
  if (UITheme* theme = data != nullptr ? data->UITheme.Get() : nullptr) {
    _themeHightlightColor = theme->GetColor("Highlight");
  }
  if (const engine::TextLabel* text = _text.Get()) _initialColor = text->color;
  if (const engine::Image* image = _image.Get()) _initialColor = image->color;
  // Subscribed last, once the colours that Refresh reads are recorded. The callback captures this,
  // so OnRemoved has to take it off the list.
  _subscription =
      EventSystemSelection::OnSelectionChange().Add([this](engine::GameObject* selection) { Refresh(selection); }, this);
}

void ColorHighlight::OnRemoved() { EventSystemSelection::OnSelectionChange().Remove(_subscription); }

void ColorHighlight::Refresh(engine::GameObject* selection) {
  const engine::Color color = overrideHightlightColor ? hightlightColor : _themeHightlightColor;
  const engine::GameObject* target = _selectionTarget.Get();
  // Without the null test, a missing target would match an empty selection, as both are null.
  const bool selected = target != nullptr && selection == target;
  if (engine::TextLabel* text = _text.Get()) text->color = selected ? color : _initialColor;
  if (engine::Image* image = _image.Get()) image->color = selected ? color : _initialColor;
  // Must follow the writes above: the modified colour has to replace the initial one just
  // restored.
  if (!selected) {
    if (ColorModified* modified = _colorModified.Get()) modified->Refresh();
  }
}

}  // namespace vesk
