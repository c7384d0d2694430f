#pragma once
// Gives its object's text label the theme's default font, at wake and
// whenever the theme announces a font change.
//
// Thread: main thread only.

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "framework/VeskBehavior.h"

namespace engine {
class FontAsset;
class TextLabel;
}  // namespace engine

namespace vesk {

class UIFontListener : public VeskBehavior {
 public:
  // The label takes `font` when it exists and has another font.
  void Apply(engine::FontAsset* font);

 protected:
  void Wake() override;
  void OnRemoved() override;

  engine::Handle<engine::TextLabel> _text;

 private:
  engine::CallbackList<engine::FontAsset*>::Token _subscription = 0;
};

}  // namespace vesk
