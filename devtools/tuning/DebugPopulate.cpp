/*
 * Builds and runs the debug menu's tuning page from designer-set prefabs, variables and profiles.
 * Init creates the action buttons, then the variable editors, then the profile dropdown, and last
 * applies the stored selection. Editor changes reach OnVariableModified and dropdown choices reach
 * SetProfile. Both update the game data's active profile, then let RefreshProfileButtons bring the
 * dropdown back in line. The _customTweakProfileListen flag is shared by these paths: it is down
 * while a profile is being applied, so the resulting variable changes are not taken for manual
 * edits. Choices, the custom profile and the font size persist in the settings store.
 */
#include "devtools/tuning/DebugPopulate.h"

#include <algorithm>

#include "devtools/debugmenu/DebugCategory.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "framework/VeskExtensions.h"
#include "framework/VeskUtilities.h"
#include "game/GameData.h"
#include "ui/DropdownBehavior.h"
#include "ui/InputFieldBehavior.h"
#include "ui/ScrollingText.h"
#include "ui/SubmitBehavior.h"
#include "ui/SwitchBehavior.h"
#include "variables/VeskBool.h"
#include "variables/VeskEvent.h"
#include "variables/VeskFloat.h"
#include "variables/VeskInt.h"
#include "variables/VeskString.h"
#include "variables/VeskVector2.h"
#include "variables/VeskVector3.h"

namespace vesk {

namespace {

// Object names of the two profiles created at run time. The dropdown and the stored selection use
// kCustomOption and kNoneOption instead, so these texts are never matched against a choice.
constexpr const char* kCustomProfileName = "Custom Tweak Profile";
constexpr const char* kNoneProfileName = "None Tweak Profile";

engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }

}  // namespace

void DebugPopulate::Category::DeclareFields(engine::FieldListBuilder& f) {
  f.Add("name", &Category::name);
  f.Add("veskVar", &Category::veskVar);
}

// Declares the designer-set fields only. The run-time state (start profile, snapshot, custom
// profile, editor lists, flags) is left out because Init and the Populate methods build it anew.
void DebugPopulate::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("prefabVeskBool", &DebugPopulate::prefabVeskBool);
  f.Add("prefabVeskFloat", &DebugPopulate::prefabVeskFloat);
  f.Add("prefabVeskInt", &DebugPopulate::prefabVeskInt);
  f.Add("prefabVeskString", &DebugPopulate::prefabVeskString);
  f.Add("prefabVeskVector2", &DebugPopulate::prefabVeskVector2);
  f.Add("prefabVeskVector3", &DebugPopulate::prefabVeskVector3);
  f.Add("prefabVeskEnum", &DebugPopulate::prefabVeskEnum);
  f.Add("debugCategory", &DebugPopulate::debugCategory);
  f.Add("tweakProfileDropdown", &DebugPopulate::tweakProfileDropdown);
  f.Add("actionButton", &DebugPopulate::actionButton);
  f.Add("fontSizeSlider", &DebugPopulate::fontSizeSlider);
  f.Add("designLayoutGroup", &DebugPopulate::designLayoutGroup);
  f.Add("actionsLayoutGroup", &DebugPopulate::actionsLayoutGroup);
  f.Add("_designCategories", &DebugPopulate::_designCategories);
  f.Add("_designVeskVar", &DebugPopulate::_designVeskVar);
  f.Add("_tweakProfiles", &DebugPopulate::_tweakProfiles);
}

// Prefers the behaviour's own game data and falls back to the shared instance. The result can
// still be null, so callers test it.
BaseGameData* DebugPopulate::Data() const {
  if (GameData* data = gameData()) return data;
  return BaseGameData::Instance();
}

// Cuts the category only when the name begins with it. In category "Player", "PlayerJumpHeight" is
// reduced to "JumpHeight" before spacing, while "MaxPlayerSpeed" keeps its full name. A variable
// named exactly like its category ends up with an empty label.
std::string DebugPopulate::EditorLabel(std::string_view assetName, std::string_view categoryName) {
  std::string label(assetName);
  if (categoryName != kNoneCategory && !categoryName.empty() && label.starts_with(categoryName)) {
    label.erase(0, categoryName.size());
  }
  return VeskExtensions::SpaceBeforeCapitalLetters(label);
}

// The order matters: the editors must exist before the label size is applied to them, and the None
// snapshot must be taken by PopulateProfiles before SetSelectedProfile changes any values.
// Listening stays off until the end, so applying the stored selection does not create a custom
// profile.
void DebugPopulate::Init() {
  GetVeskVar();
  _customTweakProfileListen = false;
  BaseGameData* data = Data();
  // Missing game data counts as starting without a profile, which makes the dropdown offer "None".
  _isInitialTweakProfileNone = data == nullptr || !data->tweakProfile;
  if (data != nullptr) {
    if (VeskEvent* quit = data->onGameQuit.Get()) quit->BindListener(this, &DebugPopulate::OnGameQuit);
    if (VeskEvent* reset = data->onResetData.Get()) reset->BindListener(this, &DebugPopulate::OnResetData);
    // Remembered before any stored selection is applied, so this is the profile the game started
    // with. Quitting, resetting and undoing all edits return to it.
    _initialTweakProfile = data->tweakProfile;
  }
  InitSlider();
  PopulateActions();
  PopulateVeskVar();
  PopulateProfiles();
  // The slider applied its size before the editors existed; they take it now.
  if (engine::Slider* fontSize = fontSizeSlider.Get()) SetFontSize(fontSize->Value());
  RebuildOwnLayouts();

  const std::string key(_customTweakProfileKey);
  if (Store().HasKey(key)) {
    // The profile is kept only if its stored text reads; otherwise the new object is destroyed and
    // the handle stays null. The stored text itself is left in place, to be overwritten by the
    // next manual edit or deleted when the custom profile is forgotten.
    auto* custom = engine::Object::Create<TweakProfile>(kCustomProfileName);
    if (custom->ReadJson(Store().GetString(key))) {
      custom->_designVeskVar = _designVeskVar;
      custom->GetVeskVariables();
      _customTweakProfile = custom;
    } else {
      engine::Log::Error("The stored custom tweak profile is damaged and was ignored", this);
      engine::Object::Destroy(custom);
    }
  }
  _initialised = true;
  SetSelectedProfile();
  _customTweakProfileListen = true;
}

// Enabling can come before Init, when there is nothing to lay out yet. Later enables rebuild the
// layouts and bring the dropdown up to date with the active profile.
void DebugPopulate::OnEnable() {
  if (!_initialised) return;
  RebuildOwnLayouts();
  RefreshProfileButtons();
}

void DebugPopulate::RebuildOwnLayouts() {
  if (auto* rect = GetComponent<engine::RectTransform>()) VeskExtensions::ForceRebuildLayouts(rect);
}

// "Custom" is honoured only if a custom profile was restored; otherwise the text is looked up
// among the profile assets by name. An empty, "None" or unknown selection that matches no asset
// changes nothing, leaving the start values in force.
void DebugPopulate::SetSelectedProfile() {
  const std::string selected = Store().GetString(kSelectedTweakProfileKey);
  if (selected.empty()) return;
  if (selected == kCustomOption && _customTweakProfile) {
    _customTweakProfile->Enable();
    return;
  }
  for (const engine::Handle<TweakProfile>& profile : _tweakProfiles) {
    if (profile && profile->Name() == selected) {
      profile->Enable();
      return;
    }
  }
}

// Clears first, so running it again replaces the list instead of adding duplicates. The list is a
// declared field, which lets the run-time code use it without gathering again.
void DebugPopulate::GetProfiles() {
  _tweakProfiles.clear();
  for (TweakProfile* profile : VeskUtilities::FindUnloadedObjectsOfType<TweakProfile>()) _tweakProfiles.emplace_back(profile);
}

void DebugPopulate::OnValidate() {
  VeskBehavior::OnValidate();
  GetProfiles();
}

// The limits go in before the value. The value is set without notification and SetFontSize is
// called directly, and the listener is added last, so nothing done here reaches the handler.
void DebugPopulate::InitSlider() {
  engine::Slider* slider = fontSizeSlider.Get();
  if (slider == nullptr) return;
  slider->SetMinValue(kMinFontSize);
  slider->SetMaxValue(kMaxFontSize);
  const float size = Store().GetFloat(kDebugFontSizeKey, kDefaultFontSize);
  slider->SetValueWithoutNotify(size);
  SetFontSize(size);
  slider->onValueChanged.Add([this](float value) { SetFontSize(value); }, this);
}

// Labels are resized before the scrolling texts refresh, so those work with the new size. Handles
// are tested because a label may have been destroyed since it was listed. Each call also stores
// the size, so a slider drag is remembered without a separate save.
void DebugPopulate::SetFontSize(float size) {
  for (const engine::Handle<engine::TextLabel>& label : _submitTexts) {
    if (label) label->SetFontSize(size);
  }
  for (const engine::Handle<ScrollingText>& text : _scrollingTexts) {
    if (text) text->Refresh();
  }
  Store().SetFloat(kDebugFontSizeKey, size);
}

// With atZero the copy gets zero position and identity rotation; otherwise the overload without a
// placement is used. Null means no game object was made, and callers skip that entry.
engine::GameObject* DebugPopulate::Copy(engine::GameObject& original, engine::Transform* parent, bool atZero) {
  engine::Object* made = atZero ? Instantiate(&original, engine::Vector3(0, 0, 0), engine::Quaternion::identity, parent)
                                : Instantiate(&original, parent);
  return dynamic_cast<engine::GameObject*>(made);
}

void DebugPopulate::PopulateActions() {
  engine::RectTransform* group = actionsLayoutGroup.Get();
  BaseGameData* data = Data();
  if (group == nullptr || data == nullptr) return;
  engine::Transform& parent = group->GetTransform();
  // An equal count is taken as already built: with 4 actions and 4 children nothing is touched,
  // even if the names differ. Otherwise the button children are destroyed and one button per
  // action is made.
  if (parent.ChildCount() == data->globalActions.size()) return;
  // Copied: Destroy leaves the children in place until the frame ends.
  const std::vector<engine::Transform*> children = parent.Children();
  for (engine::Transform* child : children) {
    // Only children holding a button are removed, so a heading or spacer in the group survives the
    // rebuild.
    if (child->GetGameObject().GetComponentInChildren<engine::Button>() != nullptr) Destroy(&child->GetGameObject());
  }
  engine::GameObject* original = actionButton.Get();
  if (original == nullptr) return;
  for (const auto& [name, action] : data->globalActions) {
    engine::GameObject* copy = Copy(*original, &parent, true);
    if (copy == nullptr) continue;
    if (auto* label = copy->GetComponentInChildren<engine::TextLabel>()) {
      label->SetText(VeskExtensions::SpaceBeforeCapitalLetters(name));
    }
    if (auto* button = copy->GetComponentInChildren<engine::Button>()) {
      // The action is captured by value, so the button keeps working if the game data's collection
      // changes later. An empty action makes the click do nothing.
      const BaseGameData::Action run = action;
      button->onClick.Add([run] {
        if (run) run();
      }, copy);
    }
  }
}

void DebugPopulate::PopulateVeskVar() {
  GetVeskVar();
  // The lists are emptied before the group is checked, so a missing group leaves them empty rather
  // than pointing at editors from an earlier build.
  _submitBehaviors.clear();
  _submitTexts.clear();
  _scrollingTexts.clear();
  engine::RectTransform* group = designLayoutGroup.Get();
  if (group == nullptr) return;
  engine::Transform& list = group->GetTransform();
  // Iterates over a copy of the child list, as in PopulateActions, because destruction must not
  // disturb the loop.
  const std::vector<engine::Transform*> children = list.Children();
  for (engine::Transform* child : children) Destroy(&child->GetGameObject());

  // Without a header template, or in category "None", editors go straight into the list. Otherwise
  // they become children of the header's copy, even if that copy holds no DebugCategory; in that
  // case only the registration and Setup steps are skipped.
  for (const Category& category : _designCategories) {
    engine::Transform* parent = &list;
    DebugCategory* header = nullptr;
    if (debugCategory && category.name != kNoneCategory) {
      if (engine::GameObject* copy = Copy(*debugCategory, &list, false)) {
        header = copy->GetComponentInChildren<DebugCategory>();
        parent = &copy->GetTransform();
      }
    }
    for (const engine::Handle<VeskDataAsset>& handle : category.veskVar) {
      VeskDataAsset* variable = handle.Get();
      if (variable == nullptr) continue;
      // Each test overrides the previous one: an enumeration wins.
      engine::GameObject* original = nullptr;
      if (dynamic_cast<VeskBool*>(variable)) original = prefabVeskBool.Get();
      if (dynamic_cast<VeskFloat*>(variable)) original = prefabVeskFloat.Get();
      if (dynamic_cast<VeskInt*>(variable)) original = prefabVeskInt.Get();
      if (dynamic_cast<VeskString*>(variable)) original = prefabVeskString.Get();
      if (dynamic_cast<VeskVector2*>(variable)) original = prefabVeskVector2.Get();
      if (dynamic_cast<VeskVector3*>(variable)) original = prefabVeskVector3.Get();
      if (variable->GetValueType().IsEnum()) original = prefabVeskEnum.Get();
      if (original == nullptr) continue;
      engine::GameObject* copy = Copy(*original, parent, true);
      if (copy == nullptr) continue;

      if (auto* label = copy->GetComponentInChildren<engine::TextLabel>()) {
        label->SetText(EditorLabel(variable->Name(), category.name));
        _submitTexts.emplace_back(label);
      }
      if (auto* scrolling = copy->GetComponentInChildren<ScrollingText>()) _scrollingTexts.emplace_back(scrolling);
      // Binding comes before the listeners are added below, so changes raised while the editor
      // takes its first value do not reach OnVariableModified.
      BindEditor(*copy, *variable);
      if (header != nullptr) header->AddSubmitBehavior(copy);
      // A vector template can hold several editors, one per axis, so each is listed and listened
      // to. OnVariableModified later asks every one of them whether it was changed.
      for (SubmitBehavior* editor : copy->GetComponentsInChildren<SubmitBehavior>()) {
        _submitBehaviors.emplace_back(editor);
        editor->OnValueChanged.Add([this] { OnVariableModified(); }, this);
      }
    }
    // Runs after the loop, once the header knows all of its editors.
    if (header != nullptr) header->Setup(category.name, true);
  }
}

// Connects the widgets found in the copy to the variable. A copy without the expected widget is
// left unbound, and fields beyond the number needed are ignored.
void DebugPopulate::BindEditor(engine::GameObject& copy, VeskDataAsset& variable) {
  if (auto* flag = dynamic_cast<VeskBool*>(&variable)) {
    if (auto* widget = copy.GetComponentInChildren<SwitchBehavior>()) widget->SetSmartBool(flag);
    return;
  }
  const std::vector<InputFieldBehavior*> fields = copy.GetComponentsInChildren<InputFieldBehavior>();
  const auto bindAxes = [&](std::size_t needed) {
    if (fields.size() < needed) return;  // a template short of fields binds nothing
    for (std::size_t i = 0; i < needed; ++i) {
      // The axis is chosen before the variable is attached, so the field already knows which
      // component it edits. For a three-component vector the indices are 0, 1 and 2, in the order
      // the fields are found in the template.
      fields[i]->axis = static_cast<AxisField>(i);
      fields[i]->SetVeskVar(&variable);
    }
  };
  if (dynamic_cast<VeskVector2*>(&variable)) {
    bindAxes(2);
  } else if (dynamic_cast<VeskVector3*>(&variable)) {
    bindAxes(3);
  } else if (variable.GetValueType().IsEnum()) {
    if (auto* widget = copy.GetComponentInChildren<DropdownBehavior>()) widget->SetVeskVar(&variable);
  } else if (!fields.empty()) {
    fields.front()->SetVeskVar(&variable);
  }
}

// A snapshot is made only when no profile is active, and it uses the same capture steps as the
// custom profile. It must precede any SetProfile call, or it would hold changed values instead of
// the start values.
void DebugPopulate::PopulateProfiles() {
  BaseGameData* data = Data();
  if (data == nullptr || !data->tweakProfile) {
    auto* snapshot = engine::Object::Create<TweakProfile>(kNoneProfileName);
    snapshot->_designVeskVar = _designVeskVar;
    snapshot->GetVeskVariables();
    snapshot->Reset();
    _noneTweakProfile = snapshot;
  }
  DropdownBehavior* dropdown = tweakProfileDropdown.Get();
  if (dropdown == nullptr) return;
  SetProfilesOptions();
  dropdown->SetDefaultValue(std::string(kNoneOption));
  if (engine::Dropdown* control = dropdown->GetDropdown()) {
    // Added after the options and default value are set, so filling the dropdown does not trigger
    // SetProfile.
    control->onValueChanged.Add([this](int index) { SetProfile(index); }, this);
  }
}

// Asset names come first, then "Custom" while such a profile exists, then "None" if the game
// started without one. Null handles are skipped, so an option's index need not equal its index in
// _tweakProfiles; choices are therefore resolved by text.
void DebugPopulate::SetProfilesOptions() {
  DropdownBehavior* dropdown = tweakProfileDropdown.Get();
  if (dropdown == nullptr) return;
  std::vector<std::string> names;
  for (const engine::Handle<TweakProfile>& profile : _tweakProfiles) {
    if (profile) names.push_back(profile->Name());
  }
  if (_customTweakProfile) names.emplace_back(kCustomOption);
  if (_isInitialTweakProfileNone) names.emplace_back(kNoneOption);
  dropdown->SetOptions(names);
}

void DebugPopulate::RefreshProfileButtons() {
  SetProfilesOptions();
  DropdownBehavior* dropdown = tweakProfileDropdown.Get();
  if (dropdown == nullptr) return;
  if (dropdown->GetDropdown() == nullptr) dropdown->Init();
  engine::Dropdown* control = dropdown->GetDropdown();
  if (control == nullptr) return;
  BaseGameData* data = Data();
  TweakProfile* active = data != nullptr ? data->tweakProfile.Get() : nullptr;
  // No active profile and an active None snapshot both show as "None". The custom profile shows as
  // "Custom" rather than under its object name.
  std::string shown(kNoneOption);
  if (active != nullptr && active == _customTweakProfile.Get()) {
    shown = kCustomOption;
  } else if (active != nullptr && active != _noneTweakProfile.Get()) {
    shown = active->Name();
  }
  const auto& options = control->Options();
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i].text != shown) continue;
    // Set without notification, since a normal change would call SetProfile, which calls this
    // method again. The first option with the matching text wins; if none matches, the selection
    // is left alone.
    control->SetValueWithoutNotify(static_cast<int>(i));
    break;
  }
}

void DebugPopulate::SetProfile(int index) {
  DropdownBehavior* dropdown = tweakProfileDropdown.Get();
  engine::Dropdown* control = dropdown != nullptr ? dropdown->GetDropdown() : nullptr;
  BaseGameData* data = Data();
  if (control == nullptr || data == nullptr) return;
  // The negative test must come first: cast to an unsigned size, -1 would become a huge number. An
  // index equal to the option count is refused too.
  if (index < 0 || static_cast<std::size_t>(index) >= control->Options().size()) return;
  const std::string choice = control->Options()[static_cast<std::size_t>(index)].text;

  // Applying a profile changes the editors; those are not the player's edits.
  _customTweakProfileListen = false;
  if (choice == kCustomOption && _customTweakProfile) {
    data->tweakProfile = nullptr;
    _customTweakProfile->Enable();
    Store().SetString(kSelectedTweakProfileKey, kCustomOption);
  } else if (choice == kNoneOption) {
    if (TweakProfile* snapshot = _noneTweakProfile.Get()) {
      // The snapshot is the active profile only while its values are applied; afterwards the
      // pointer is cleared, since "None" means no active profile. RefreshProfileButtons and
      // CopyProfile both read that null as "None".
      data->tweakProfile = snapshot;
      snapshot->Enable();
      Store().SetString(kSelectedTweakProfileKey, kNoneOption);
    }
    data->tweakProfile = nullptr;
  } else {
    // Resolves the choice by name, and the first asset with that name wins. If none matches, the
    // active profile and the stored selection stay as they were.
    for (const engine::Handle<TweakProfile>& profile : _tweakProfiles) {
      if (!profile || profile->Name() != choice) continue;
      data->tweakProfile = profile;
      profile->Enable();
      Store().SetString(kSelectedTweakProfileKey, choice);
      break;
    }
  }
  RefreshProfileButtons();
  _customTweakProfileListen = true;
}

// Ignores changes while quitting, because OnGameQuit applies the start profile and those changes
// are not edits. Otherwise it looks at all editors, not just the one that changed: the custom
// profile must stay as long as any of them is away from its start value.
void DebugPopulate::OnVariableModified() {
  BaseGameData* data = Data();
  if (data == nullptr || data->IsQuitting || engine::Application::Current().IsQuitting()) return;
  if (!_customTweakProfileListen) return;
  const bool modified = std::any_of(_submitBehaviors.begin(), _submitBehaviors.end(),
                                    [](const engine::Handle<SubmitBehavior>& editor) {
                                      return editor && editor->HasBeenModified();
                                    });
  if (modified) {
    // The first edit creates the profile and later edits reuse it, recapturing and storing every
    // value each time. Changing one variable from 5 to 7 therefore also saves all the others as
    // they stand.
    if (!_customTweakProfile) _customTweakProfile = engine::Object::Create<TweakProfile>();
    TweakProfile* custom = _customTweakProfile.Get();
    custom->_designVeskVar = _designVeskVar;
    custom->SetName(kCustomProfileName);
    custom->GetVeskVariables();
    custom->Reset();
    data->tweakProfile = custom;
    Store().SetString(_customTweakProfileKey, custom->ToJson());
    RefreshProfileButtons();
  } else if (data->tweakProfile.Get() == _customTweakProfile.Get()) {
    data->tweakProfile = _initialTweakProfile;
    ForgetCustomProfile();
    RefreshProfileButtons();
  }
}

// The handle is cleared at once instead of waiting for the destruction to take effect, so a
// following RefreshProfileButtons no longer offers "Custom". Calling it without a custom profile
// just deletes the stored key.
void DebugPopulate::ForgetCustomProfile() {
  if (TweakProfile* custom = _customTweakProfile.Get()) Destroy(custom);
  _customTweakProfile = nullptr;
  Store().DeleteKey(_customTweakProfileKey);
}

void DebugPopulate::CopyProfile() {
  BaseGameData* data = Data();
  // This text reaches the clipboard only when there is neither an active profile nor a snapshot.
  std::string text = "No Tweak Profile found";
  if (TweakProfile* active = data != nullptr ? data->tweakProfile.Get() : nullptr) {
    text = active->ToJson();
  } else if (TweakProfile* snapshot = _noneTweakProfile.Get()) {
    text = snapshot->ToJson();
  }
  engine::Services::Current().SystemClipboard().SetText(text);
}

// Puts the start profile's values back and makes it active again. If the game started without one,
// the active profile is simply cleared.
void DebugPopulate::OnGameQuit() {
  TweakProfile* initial = _initialTweakProfile.Get();
  if (initial != nullptr) initial->Enable();
  if (BaseGameData* data = Data()) data->tweakProfile = initial;
}

void DebugPopulate::OnResetData() {
  _customTweakProfileListen = false;
  ForgetCustomProfile();
  RefreshProfileButtons();
  // "None" is the fallback for a game started without a profile; when there was one, its name
  // overwrites this entry just below. Listening is off throughout, so the values applied here do
  // not create a new custom profile.
  Store().SetString(kSelectedTweakProfileKey, kNoneOption);
  if (TweakProfile* initial = _initialTweakProfile.Get()) {
    initial->Enable();
    Store().SetString(kSelectedTweakProfileKey, initial->Name());
  }
  _customTweakProfileListen = true;
}

}  // namespace vesk
