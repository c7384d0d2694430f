#pragma once
// Builds the debug menu's tuning page when the game manager wakes (Init,
// after the active profile was applied): one editor per design variable,
// grouped under collapsible headers, one button per named global action, a
// font-size slider for the editor labels, and a dropdown of the profile
// assets, "Custom" and "None".
//
// Profiles: any manual edit that leaves an editor away from its start value
// captures every current value as the "Custom" profile, stored under
// "CustomTweakProfile" and restored at the next start; editing everything
// back while it is active removes it. "None" (offered only when the game
// started without a profile) restores a snapshot of the start values.
// Edits are not tracked while a profile is being applied. The chosen entry
// is stored under "SelectedTweakProfile" and applied again at start; a
// stored custom profile that no longer reads is reported and ignored.
//
// Thread: main thread only (start-up, control events, game-data events).

#include <string>
#include <string_view>
#include <vector>

#include "devtools/tuning/TweakProfile.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/VeskBehavior.h"

namespace engine {
class RectTransform;
class Slider;
class TextLabel;
}  // namespace engine

namespace vesk {

class DropdownBehavior;
class ScrollingText;
class SubmitBehavior;

class DebugPopulate : public VeskBehavior {
 public:
  struct Category {
    // "None": the variables are listed without a header.
    std::string name;
    std::vector<engine::Handle<VeskDataAsset>> veskVar;
    static void DeclareFields(engine::FieldListBuilder& f);
  };

  static constexpr std::string_view kNoneCategory = "None";
  static constexpr std::string_view kCustomOption = "Custom";
  static constexpr std::string_view kNoneOption = "None";
  static constexpr std::string_view _customTweakProfileKey = "CustomTweakProfile";
  static constexpr std::string_view kSelectedTweakProfileKey = "SelectedTweakProfile";
  static constexpr std::string_view kDebugFontSizeKey = "DebugFontSize";
  static constexpr float kDefaultFontSize = 60.0f;
  static constexpr float kMinFontSize = 20.0f;
  static constexpr float kMaxFontSize = 80.0f;

  engine::Handle<engine::GameObject> prefabVeskBool;
  engine::Handle<engine::GameObject> prefabVeskFloat;
  engine::Handle<engine::GameObject> prefabVeskInt;
  engine::Handle<engine::GameObject> prefabVeskString;
  engine::Handle<engine::GameObject> prefabVeskVector2;
  engine::Handle<engine::GameObject> prefabVeskVector3;
  engine::Handle<engine::GameObject> prefabVeskEnum;
  // A header template: a DebugCategory somewhere in it.
  engine::Handle<engine::GameObject> debugCategory;
  engine::Handle<DropdownBehavior> tweakProfileDropdown;
  engine::Handle<engine::GameObject> actionButton;
  engine::Handle<engine::Slider> fontSizeSlider;
  engine::Handle<engine::RectTransform> designLayoutGroup;
  engine::Handle<engine::RectTransform> actionsLayoutGroup;
  std::vector<Category> _designCategories;
  std::vector<engine::Handle<VeskDataAsset>> _designVeskVar;
  std::vector<engine::Handle<TweakProfile>> _tweakProfiles;

  static void DeclareFields(engine::FieldListBuilder& f);

  virtual void Init();
  virtual void SetSelectedProfile();
  // Every profile asset in memory (the editor's gathering).
  virtual void GetProfiles();
  virtual void InitSlider();
  // Designer data lists the variables; nothing to gather at run time.
  virtual void GetVeskVar() {}
  virtual void PopulateProfiles();
  virtual void SetProfilesOptions();
  virtual void RefreshProfileButtons();
  virtual void PopulateVeskVar();
  virtual void PopulateActions();
  // The profile dropdown's choice.
  virtual void SetProfile(int index);
  // The active profile's JSON (else the start snapshot's) on the clipboard.
  virtual void CopyProfile();
  virtual void SetFontSize(float size);
  virtual void OnVariableModified();
  virtual void OnGameQuit();
  virtual void OnResetData();
  void OnValidate() override;

  // The editor label of a variable: the category name cut from the front
  // (first occurrence, not for "None"), then a space before each capital.
  static std::string EditorLabel(std::string_view assetName, std::string_view categoryName);

  TweakProfile* CustomProfile() const { return _customTweakProfile.Get(); }
  TweakProfile* NoneProfile() const { return _noneTweakProfile.Get(); }
  const std::vector<engine::Handle<SubmitBehavior>>& SubmitBehaviors() const { return _submitBehaviors; }
  const std::vector<engine::Handle<engine::TextLabel>>& SubmitTexts() const { return _submitTexts; }

 protected:
  void OnEnable() override;

 private:
  BaseGameData* Data() const;
  engine::GameObject* Copy(engine::GameObject& original, engine::Transform* parent, bool atZero);
  void BindEditor(engine::GameObject& copy, VeskDataAsset& variable);
  void ForgetCustomProfile();
  void RebuildOwnLayouts();

  bool _isInitialTweakProfileNone = false;
  engine::Handle<TweakProfile> _initialTweakProfile;
  std::vector<engine::Handle<SubmitBehavior>> _submitBehaviors;
  std::vector<engine::Handle<engine::TextLabel>> _submitTexts;
  std::vector<engine::Handle<ScrollingText>> _scrollingTexts;
  engine::Handle<TweakProfile> _noneTweakProfile;
  engine::Handle<TweakProfile> _customTweakProfile;
  bool _customTweakProfileListen = true;
  bool _initialised = false;
};

}  // namespace vesk
