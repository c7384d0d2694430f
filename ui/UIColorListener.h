#pragma once
// Paints its object's UI image, text label and sprite renderer with the
// theme colour named `ColorName`, whenever the theme announces a colour
// change and whenever the name is written. Each painted target keeps its own
// alpha; a target that already has exactly the theme colour (alpha
// included) is left as it is, and the later targets are still visited, so
// an object carrying more than one target has them all painted.
//
// Thread: main thread only.

#include <string>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "framework/VeskBehavior.h"

namespace engine {
class Image;
class SpriteRenderer;
class TextLabel;
}  // namespace engine

namespace vesk {

class UIColorListener : public VeskBehavior {
 public:
  static void DeclareFields(engine::FieldListBuilder& f);

  virtual const std::string& ColorName() const { return _colorName; }
  // Stores the name and, when the game data has a theme, paints at once.
  virtual void ColorName(const std::string& colorName);

  // Paints the targets with the theme colour; nothing without a theme in
  // the game data, with an empty name, or for a colour the theme lacks.
  void Apply();

 protected:
  void Wake() override;
  void OnRemoved() override;

  std::string _colorName;
  engine::Handle<engine::Image> _image;
  engine::Handle<engine::TextLabel> _text;
  engine::Handle<engine::SpriteRenderer> _spriteRenderer;

 private:
  engine::CallbackList<>::Token _subscription = 0;
};

}  // namespace vesk
