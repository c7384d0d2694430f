#pragma once
// A one-shot button whose look inverts once used: whenever the button's
// interactable state changes, the theme colour names of its coloured parts
// (the UIColorListener components on it and below it) swap between the
// button's colour and white; a click makes the button non-interactable.
//
// The button's colour is the first listener name that is neither white nor
// the outline; the outline never swaps. With reverseColors false an
// interactable button shows its white parts white and its coloured parts in
// the button's colour; once non-interactable, white parts take the colour
// and coloured parts turn white.
//
// Scene data: an engine button on the same object.
//
// Thread: main thread only.

#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandler.h"
#include "framework/VeskBehavior.h"
#include "ui/ClickableBehavior.h"
#include "ui/UIColorListener.h"

namespace vesk {

class ColorSwitchBehavior : public VeskBehavior, public engine::PointerHandler {
 public:
  ColorSwitchBehavior() : engine::PointerHandler({engine::PointerEventKind::Click}) {}

  // Exchange the two colour choices.
  bool reverseColors = false;

  static void DeclareFields(engine::FieldListBuilder& f);

  // While the game runs, renames every listener's colour for the button's
  // present interactable state and records that state. Nothing outside
  // play or without a button.
  void Refresh();
  // The name a part of colour `label` shows for the given state.
  std::string GetColor(const std::string& label, bool interactable) const;

  // An interactable button becomes non-interactable and is refreshed.
  void OnPointerClick(engine::PointerEventData& eventData) override;

  const std::string& ColorLabel() const { return _colorLabel; }

 protected:
  void Wake() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Handle<engine::Button> _button;
  std::vector<engine::Handle<UIColorListener>> _colors;
  std::vector<std::string> _colorsLabel;
  std::string _colorLabel;
  std::string _whiteLabel = "White";
  std::string _outlineLabel = "Outline";
  engine::Handle<ClickableBehavior> _clickableBehavior;
  bool _isInteractable = false;
};

}  // namespace vesk
