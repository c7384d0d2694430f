#pragma once
// Gives a text or image the theme colour "Highlight" (or an own colour)
// while the interface element it belongs to (the nearest selectable at or
// above it) is the selected one, and its colour at wake otherwise. The
// colour at wake is the text's, then the image's: with both, the image's
// colour is the one both return to. After losing the highlight a
// ColorModified on the same object recolours again, so a modified control
// shows its modified colour.
//
// An element with no selectable at or above it is never highlighted.
// Without a theme in the game data the theme colour is zero.
//
// Thread: main thread only.

#include "engine/core/CallbackList.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class ColorModified;

class ColorHighlight : public VeskBehavior {
 public:
  bool overrideHightlightColor = false;
  engine::Color hightlightColor;

  static void DeclareFields(engine::FieldListBuilder& f);

  // The handler of EventSystemSelection::OnSelectionChange().
  void Refresh(engine::GameObject* selection);

  engine::GameObject* SelectionTarget() const { return _selectionTarget.Get(); }

 protected:
  void Wake() override;
  void OnRemoved() override;

 private:
  engine::Handle<engine::GameObject> _selectionTarget;
  engine::Color _themeHightlightColor;
  engine::Color _initialColor;
  engine::Handle<engine::TextLabel> _text;
  engine::Handle<engine::Image> _image;
  engine::Handle<ColorModified> _colorModified;
  engine::CallbackList<engine::GameObject*>::Token _subscription = 0;
};

}  // namespace vesk
