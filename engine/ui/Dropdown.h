#pragma once
// A selectable showing one option of a list in its caption label. `Value()`
// is the chosen option's index (0 with no options). A click while
// interactable opens the list (`IsExpanded`); choosing an option
// (ChooseOption) sets the value and closes it. Value changes made through
// SetValue or a choice clamp to the options and call `onValueChanged` when
// the index changed; the caption follows every change.
//
// Thread: main thread only.

#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/ui/DropdownOption.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextGraphic.h"

namespace engine {

class Dropdown final : public Selectable {
 public:
  Dropdown() : Selectable({PointerEventKind::Click}) {}

  Handle<TextGraphic> captionText;
  CallbackList<int> onValueChanged;

  const std::vector<DropdownOption>& Options() const { return _options; }
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<DropdownOption>& options);
  // Removes every option; the value becomes 0 without a notice.
  void ClearOptions();

  int Value() const { return _value; }
  void SetValue(int value) { Set(value, true); }
  void SetValueWithoutNotify(int value) { Set(value, false); }
  // Writes the chosen option's text (empty without options) into the caption.
  void RefreshShownValue();

  bool IsExpanded() const { return _expanded; }
  void Show();
  void Hide();
  // Picks option `index` from the open list: sets the value and closes it.
  void ChooseOption(int index);

  void OnPointerClick(PointerEventData& data) override;

  static void DeclareFields(FieldListBuilder& f);

 protected:
  void OnDisable() override;

 private:
  void Set(int value, bool notify);

  std::vector<DropdownOption> _options;
  int _value = 0;
  bool _expanded = false;
};

}  // namespace engine
