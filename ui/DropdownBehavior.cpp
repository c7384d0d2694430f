/*
 * Ties a dropdown's selection to an enumeration variable in both directions, or lets it hold plain
 * texts. Init finds the dropdown and the scrollers above it, then either sizes the list or hands
 * the variable to SetVeskVar, which subscribes to both sides and fills the options. After that
 * OnVeskEnumChanged carries the variable's text into the selection and OnDropdownChanged carries
 * the player's choice back by name. _initialValue holds the starting text that HasBeenModified
 * compares with.
 */
#include "ui/DropdownBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/ScrollBehavior.h"
#include "ui/SizeDeltaSetter.h"
#include "ui/VeskEnumAssigner.h"
#include "variables/VeskDataAsset.h"

namespace vesk {

void DropdownBehavior::DeclareFields(engine::FieldListBuilder& f) {
  SubmitBehavior::DeclareFields(f);
  f.Add("veskEnum", &DropdownBehavior::veskEnum);
  f.Add("sizeFitContent", &DropdownBehavior::sizeFitContent);
  f.Add("sizeHeight", &DropdownBehavior::sizeHeight);
  f.Add("_dropdown", &DropdownBehavior::_dropdown);
}

bool DropdownBehavior::isVeskEnumValid() const { return !veskEnum || veskEnum->GetValueType().IsEnum(); }

engine::Dropdown* DropdownBehavior::GetDropdown() const { return _dropdown.Get(); }

std::string DropdownBehavior::SelectedText() const {
  const engine::Dropdown* dropdown = _dropdown.Get();
  if (dropdown == nullptr) return {};
  const auto& options = dropdown->Options();
  // A negative value turns into a huge unsigned index, so the one comparison below rejects it
  // along with indexes past the end.
  const auto index = static_cast<std::size_t>(dropdown->Value());
  return index < options.size() ? options[index].text : std::string();
}

void DropdownBehavior::Init() {
  SubmitBehavior::Init();
  // Init can run again through Refresh; without the clear the same scrollers would be listed
  // twice.
  _scrollBehaviors.clear();
  // The walk starts at this object itself and goes up to the root, so scrollers at several levels
  // are collected.
  for (const engine::Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
    for (ScrollBehavior* scroller : t->GetGameObject().GetComponents<ScrollBehavior>()) {
      _scrollBehaviors.emplace_back(scroller);
    }
  }
  if (!_dropdown) _dropdown = GetGameObject().GetComponentInChildren<engine::Dropdown>(true);
  if (!_dropdown) return;
  // With a variable the sizing is left to SetVeskVar, since the number of rows is known only after
  // the options are filled.
  if (!veskEnum) {
    SetSize();
  } else if (!_hasBinded) {
    SetVeskVar(veskEnum.Get());
  }
}

void DropdownBehavior::SetVeskVar(VeskDataAsset* variable) {
  if (!_hasInit) Init();
  veskEnum = variable;
  engine::Dropdown* dropdown = _dropdown.Get();
  if (variable == nullptr || dropdown == nullptr || !isVeskEnumValid() || _hasBinded) return;
  // The token is kept so that OnRemoved can take this callback off the variable again.
  _textSubscription =
      variable->OnStringValueChanged.Add([this](const std::string& text) { OnVeskEnumChanged(text); }, this);
  dropdown->onValueChanged.Add([this](int index) { OnDropdownChanged(index); }, this);
  dropdown->ClearOptions();
  std::vector<std::string> names;
  // An option's index is its place in this list, not the member's numeric value: members valued 0,
  // 5 and 10 sit at 0, 1 and 2. That is why both directions match by name.
  for (const engine::EnumName& member : variable->GetValueType().EnumMembers()) names.emplace_back(member.name);
  dropdown->AddOptions(names);
  // Needs the options in place, as it searches them for the variable's current text.
  OnVeskEnumChanged(variable->GetStringValue());
  SetSize();
  // Taken after the mirroring, so HasBeenModified is false right after binding. OnVeskEnumChanged
  // has already raised OnValueChanged once with the old starting value; the notice below comes
  // with the new one.
  _initialValue = SelectedText();
  OnValueChanged.Invoke();
  _hasBinded = true;
}

// Leaves _initialValue alone. Call SetDefaultValue afterwards, because it searches the options
// present at that moment.
void DropdownBehavior::SetOptions(const std::vector<std::string>& names) {
  if (!_hasInit) Init();
  engine::Dropdown* dropdown = _dropdown.Get();
  if (dropdown == nullptr) return;
  dropdown->ClearOptions();
  dropdown->AddOptions(names);
  SetSize();
}

void DropdownBehavior::SetDefaultValue(const std::string& name) {
  if (!_hasInit) Init();
  engine::Dropdown* dropdown = _dropdown.Get();
  if (dropdown == nullptr) return;
  const auto& options = dropdown->Options();
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i].text != name) continue;
    // Uses SetValue, not the silent variant of OnVeskEnumChanged, so on a bound dropdown the
    // change can reach OnDropdownChanged.
    dropdown->SetValue(static_cast<int>(i));
    _initialValue = name;
    break;
  }
  OnValueChanged.Invoke();
}

void DropdownBehavior::SetSize() {
  engine::GameObject& self = GetGameObject();
  _sizeDeltaSetter = self.GetComponentInChildren<SizeDeltaSetter>(true);
  _verticalLayoutGroup = self.GetComponentInChildren<engine::VerticalLayoutGroup>(true);
  _layoutElement = self.GetComponentInChildren<engine::LayoutElement>(true);
  SizeDeltaSetter* setter = _sizeDeltaSetter.Get();
  engine::VerticalLayoutGroup* group = _verticalLayoutGroup.Get();
  engine::LayoutElement* element = _layoutElement.Get();
  // The height is changed only when the setter, layout group and row element are all found.
  if (setter == nullptr || group == nullptr || element == nullptr) return;
  const std::size_t count = _dropdown ? _dropdown->Options().size() : 0;
  setter->changeHeight = true;
  // Spacing is counted once per row, the last included: spacing 5, row minimum height 40 and 4
  // options give (5 + 40) x 4 = 180. With no options the fitted height is 0.
  setter->height = sizeFitContent ? (group->spacing + element->minHeight) * static_cast<float>(count) : sizeHeight;
}

void DropdownBehavior::OnVeskEnumChanged(const std::string& text) {
  engine::Dropdown* dropdown = _dropdown.Get();
  if (dropdown == nullptr) return;
  const auto& options = dropdown->Options();
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i].text != text) continue;
    // Mirroring only: the variable already holds this member, so the
    // dropdown's own change notice (which would assign it again from inside
    // the variable's notification) stays silent.
    dropdown->SetValueWithoutNotify(static_cast<int>(i));
    break;
  }
  // Raised even when no option matched and the selection stayed as it was.
  OnValueChanged.Invoke();
}

void DropdownBehavior::OnDropdownChanged(int index) {
  VeskDataAsset* variable = veskEnum.Get();
  engine::Dropdown* dropdown = _dropdown.Get();
  if (variable == nullptr || dropdown == nullptr) return;
  if (index < 0 || static_cast<std::size_t>(index) >= dropdown->Options().size()) return;
  // A failed assignment ends here, so listeners are not told of a choice the variable did not
  // take.
  if (!VeskEnumAssigner::AssignByName(*variable, dropdown->Options()[static_cast<std::size_t>(index)].text)) return;
  OnValueChanged.Invoke();
}

void DropdownBehavior::OnPointerClick(engine::PointerEventData& data) {
  SubmitBehavior::OnPointerClick(data);
  if (!IsInteractable()) return;
  for (const engine::Handle<ScrollBehavior>& scroller : _scrollBehaviors) {
    // The handles are weak, so a scroller destroyed since Init is skipped.
    if (scroller) scroller->SetEnabled(false);
  }
}

void DropdownBehavior::OnPointerExit(engine::PointerEventData& data) {
  SubmitBehavior::OnPointerExit(data);
  if (!IsInteractable()) return;
  for (const engine::Handle<ScrollBehavior>& scroller : _scrollBehaviors) {
    if (scroller) scroller->SetEnabled(true);
  }
}

bool DropdownBehavior::HasBeenModified() const {
  if (!_dropdown) return false;
  // Compares texts, so going back to the starting option counts as unmodified again.
  return SelectedText() != _initialValue;
}

void DropdownBehavior::OnRemoved() {
  // The callback captures `this`, so it must leave the variable before this object goes away.
  if (VeskDataAsset* variable = veskEnum.Get()) variable->OnStringValueChanged.Remove(_textSubscription);
  SubmitBehavior::OnRemoved();
}

}  // namespace vesk
