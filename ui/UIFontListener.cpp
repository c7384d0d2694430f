/*
 * Passes the theme's font to a text label, once at wake if a theme exists and again on each font
 * event until the component is removed.
 */
#include "ui/UIFontListener.h"

#include "engine/core/GameObject.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/TextLabel.h"
#include "game/GameData.h"
#include "ui/UITheme.h"

namespace vesk {

void UIFontListener::Wake() {
  VeskBehavior::Wake();
  _text = GetComponent<engine::TextLabel>();
  _subscription = UITheme::OnFontChanged().Add([this](engine::FontAsset* font) { Apply(font); }, this);
  const GameData* data = gameData();
  if (data != nullptr && data->UITheme.Exists()) Apply(data->UITheme->defaultFont.Get());
}

void UIFontListener::OnRemoved() {
  if (_subscription != 0) UITheme::OnFontChanged().Remove(_subscription);
  // Zero stands for no subscription, so a repeated call would remove nothing.
  _subscription = 0;
  VeskBehavior::OnRemoved();
}

void UIFontListener::Apply(engine::FontAsset* font) {
  engine::TextLabel* label = _text.Get();
  if (label != nullptr && label->Font() != font) label->SetFont(font);
}

}  // namespace vesk
