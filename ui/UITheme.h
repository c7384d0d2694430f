#pragma once
// The data asset of the interface's colours by name and its text font. The
// game data's `UITheme` field names the active theme; colour and font
// listeners repaint when the theme announces a change through its two
// process-wide (per engine context) events.
//
// The colours by name are kept as a list of UIColor pairs with unique
// names (SetColor keeps them unique; on a designer's duplicate the first
// pair wins), which is how designer data writes a dictionary.
//
// Thread: main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "ui/UIColor.h"

namespace engine {
class FontAsset;
}

namespace vesk {

class BaseGameData;

class UITheme : public engine::Object {
 public:
  static constexpr const char* kColorNotFoundPrefix = "The color '";
  static constexpr const char* kColorNotFoundSuffix = "' wasn't found!";

  using ColorEvent = engine::CallbackList<>;
  using FontEvent = engine::CallbackList<engine::FontAsset*>;

  explicit UITheme(std::string name = {}) : engine::Object(std::move(name)) {}

  // The font of every font listener.
  engine::Handle<engine::FontAsset> defaultFont;
  std::vector<UIColor> colors;
  // The game data Activate puts this theme in; the global asset when unset.
  engine::Handle<BaseGameData> gameData;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Raised when the colours change, and with the default font when the font
  // changes. Listeners subscribe with themselves as owner.
  static ColorEvent& OnColorChanged();
  static FontEvent& OnFontChanged();

  // The colour named `colorName`; an unknown name logs the warning
  // "The color '" + name + "' wasn't found!" with the theme as context and
  // gives transparent black (0, 0, 0, 0).
  virtual engine::Color GetColor(std::string_view colorName);
  // Replaces the colour of that name, or adds it.
  void SetColor(std::string_view colorName, const engine::Color& color);

  // Raises OnColorChanged, then OnFontChanged with defaultFont.
  void Refresh();
  void OnColorInspectorChanged();
  void OnFontInspectorChanged();
  // Makes this the game data's theme (taking the global game data when
  // gameData is unset) and raises both events, colours first; nothing
  // without game data.
  void Activate();
};

}  // namespace vesk
