/*
 * Recolours up to three kinds of target on one object from a named theme colour. Wake collects the
 * targets and subscribes to the theme's change event, and OnRemoved ends the subscription. The
 * event, the wake and a new name all lead to Apply, which looks the colour up and visits each
 * target in turn.
 */
#include "ui/UIColorListener.h"

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/GameData.h"
#include "ui/UITheme.h"

namespace vesk {

namespace {

// Compares exactly, alpha included: a target at alpha 0.5 under an opaque theme colour never
// counts as the same and is painted again on each Apply, with an equal result.
bool Same(const engine::Color& a, const engine::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The theme's red, green and blue over the target's own alpha.
engine::Color Painted(const engine::Color& theme, const engine::Color& own) {
  return engine::Color(theme.r, theme.g, theme.b, own.a);
}

UITheme* ThemeOf(const GameData* data) { return data != nullptr ? data->UITheme.Get() : nullptr; }

}  // namespace

void UIColorListener::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("_colorName", &UIColorListener::_colorName);
}

void UIColorListener::Wake() {
  VeskBehavior::Wake();
  _image = GetComponent<engine::Image>();
  _text = GetComponent<engine::TextLabel>();
  _spriteRenderer = GetComponent<engine::SpriteRenderer>();
  // Subscribes even when no theme is present yet, so a later announcement can still paint the
  // object.
  _subscription = UITheme::OnColorChanged().Add([this] { Apply(); }, this);
  if (ThemeOf(gameData()) != nullptr) Apply();
}

void UIColorListener::OnRemoved() {
  if (_subscription != 0) UITheme::OnColorChanged().Remove(_subscription);
  _subscription = 0;
  VeskBehavior::OnRemoved();
}

void UIColorListener::ColorName(const std::string& colorName) {
  _colorName = colorName;
  if (ThemeOf(gameData()) != nullptr) Apply();
}

void UIColorListener::Apply() {
  UITheme* theme = ThemeOf(gameData());
  if (theme == nullptr || _colorName.empty()) return;
  const engine::Color color = theme->GetColor(_colorName);
  // Transparent black counts as no colour found, so a theme entry with exactly that value is not
  // painted either.
  if (Same(color, engine::Color(0.0f, 0.0f, 0.0f, 0.0f))) return;
  if (engine::Image* image = _image.Get(); image != nullptr && !Same(image->color, color)) {
    image->color = Painted(color, image->color);
  }
  if (engine::TextLabel* text = _text.Get(); text != nullptr && !Same(text->color, color)) {
    text->color = Painted(color, text->color);
  }
  if (engine::SpriteRenderer* sprite = _spriteRenderer.Get(); sprite != nullptr && !Same(sprite->GetColor(), color)) {
    sprite->SetColor(Painted(color, sprite->GetColor()));
  }
}

}  // namespace vesk
