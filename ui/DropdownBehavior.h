#pragma once
// A dropdown bound to a variable whose value is an enumeration: the options
// are the member names in value order, the selection mirrors the variable,
// and choosing an option assigns that member. It can also hold free texts
// (SetOptions) with a chosen starting text (SetDefaultValue). While its
// list is open the touch scrollers above it are switched off, so dragging
// inside the list does not move the page behind it.
//
// Thread: main thread only.

#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "ui/SubmitBehavior.h"
#include "variables/VeskSignal.h"

namespace engine {
class Dropdown;
class LayoutElement;
class VerticalLayoutGroup;
}  // namespace engine

namespace vesk {

class ScrollBehavior;
class SizeDeltaSetter;
class VeskDataAsset;

class DropdownBehavior : public SubmitBehavior {
 public:
  engine::Handle<VeskDataAsset> veskEnum;
  // Size the option list to its rows; otherwise `sizeHeight` high.
  bool sizeFitContent = true;
  float sizeHeight = 500.0f;

  static void DeclareFields(engine::FieldListBuilder& f);

  // No variable, or one whose value is an enumeration.
  bool isVeskEnumValid() const;

  void Init() override;
  // Binds once to an enumeration variable; a variable of another kind is
  // kept in `veskEnum` but not bound.
  virtual void SetVeskVar(VeskDataAsset* variable);
  // Replaces the options with free texts.
  virtual void SetOptions(const std::vector<std::string>& names);
  // Selects the first option with that text and takes it as the starting
  // value (both only when one exists); raises OnValueChanged in any case.
  virtual void SetDefaultValue(const std::string& name);
  // Sizes the option list: (spacing + row minimum height) x options.
  virtual void SetSize();
  // Mirrors the variable's new text in the selection.
  virtual void OnVeskEnumChanged(const std::string& text);
  // The player chose option `index`.
  virtual void OnDropdownChanged(int index);

  void OnPointerClick(engine::PointerEventData& data) override;
  void OnPointerExit(engine::PointerEventData& data) override;
  bool HasBeenModified() const override;

  engine::Dropdown* GetDropdown() const;
  // The selected option's text ("" without options or dropdown).
  std::string SelectedText() const;

 protected:
  void OnRemoved() override;

 private:
  engine::Handle<engine::Dropdown> _dropdown;
  engine::Handle<SizeDeltaSetter> _sizeDeltaSetter;
  engine::Handle<engine::VerticalLayoutGroup> _verticalLayoutGroup;
  engine::Handle<engine::LayoutElement> _layoutElement;
  std::vector<engine::Handle<ScrollBehavior>> _scrollBehaviors;
  std::string _initialValue;
  VeskSignal<const std::string&>::Token _textSubscription = 0;
};

}  // namespace vesk
