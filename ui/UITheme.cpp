/*
 * Looks up and edits named colours in a plain list and tells listeners about changes through two
 * events held by the engine context. Because the events belong to the context and not to a theme,
 * listeners stay subscribed when another theme is activated.
 */
#include "ui/UITheme.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/FontAsset.h"
#include "game/BaseGameData.h"
#include "variables/VeskAssets.h"

namespace vesk {

namespace {

// Distinct state types, one per event, in the engine context.
struct ColorChangedEvent {
  UITheme::ColorEvent event;
};
struct FontChangedEvent {
  UITheme::FontEvent event;
};

// Runs during static initialization, so the class is registered by name without any explicit call.
const bool kRegistered = [] {
  VeskAssets::RegisterClass<UITheme>("UITheme");
  return true;
}();

}  // namespace

void UITheme::DeclareFields(engine::FieldListBuilder& f) {
  f.Add("defaultFont", &UITheme::defaultFont);
  f.Add("colors", &UITheme::colors);
  f.Add("gameData", &UITheme::gameData);
}

UITheme::ColorEvent& UITheme::OnColorChanged() {
  return engine::Engine::Current()->State<ColorChangedEvent>().event;
}

UITheme::FontEvent& UITheme::OnFontChanged() { return engine::Engine::Current()->State<FontChangedEvent>().event; }

engine::Color UITheme::GetColor(std::string_view colorName) {
  for (const UIColor& entry : colors) {
    if (entry.name == colorName) return entry.color;
  }
  engine::Log::Warning(std::string(kColorNotFoundPrefix) + std::string(colorName) + kColorNotFoundSuffix, this);
  return engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
}

// Raises no event: after one or more edits the caller announces them through Refresh or
// OnColorInspectorChanged.
void UITheme::SetColor(std::string_view colorName, const engine::Color& color) {
  for (UIColor& entry : colors) {
    if (entry.name == colorName) {
      entry.color = color;
      return;
    }
  }
  colors.push_back(UIColor{std::string(colorName), color});
}

void UITheme::Refresh() {
  OnColorChanged().Invoke();
  // An unset defaultFont reaches the listeners as null.
  OnFontChanged().Invoke(defaultFont.Get());
}

void UITheme::OnColorInspectorChanged() { OnColorChanged().Invoke(); }

void UITheme::OnFontInspectorChanged() { OnFontChanged().Invoke(defaultFont.Get()); }

void UITheme::Activate() {
  if (!gameData.Exists()) gameData = BaseGameData::Instance();
  BaseGameData* data = gameData.Get();
  if (data == nullptr) return;
  // The theme is stored before the events are raised, so a listener that reads it from the game
  // data finds this one.
  data->UITheme = this;
  OnColorChanged().Invoke();
  OnFontChanged().Invoke(defaultFont.Get());
}

}  // namespace vesk
