#pragma once
// Gives a text or image the theme colour "Modified" (and an optional second
// text another theme colour) while the variable-bound control it belongs to
// (the nearest SubmitBehavior at or above it) holds a value that differs
// from the one it was bound with; otherwise the colours it had at wake.
// Refreshed on the control's change notice, when enabled, and by the debug
// menu when it switches categories.
//
// Without a theme in the game data the theme colours are zero and applied
// as such; missing parts are skipped.
//
// Thread: main thread only.

#include <string>

#include "engine/core/CallbackList.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "framework/VeskBehavior.h"
#include "ui/SubmitBehavior.h"

namespace vesk {

class ColorModified : public VeskBehavior {
 public:
  engine::Handle<engine::TextLabel> optionalText;
  bool overrideOptionalColor = false;
  // Theme name for the optional text when overridden.
  std::string optionalColor = "White";

  static void DeclareFields(engine::FieldListBuilder& f);

  // Recolours from the control's modified state (false without a control).
  void Refresh();

 protected:
  void Wake() override;
  void OnEnable() override;
  void OnRemoved() override;

 private:
  engine::Handle<SubmitBehavior> _submitBehavior;
  engine::CallbackList<>::Token _subscription = 0;
  engine::Color _themeModifiedColor;
  engine::Color _initialColor;
  engine::Handle<engine::TextLabel> _text;
  engine::Handle<engine::Image> _image;
  engine::Color _optionalModifiedColor;
  engine::Color _optionalInitialColor;
};

}  // namespace vesk
