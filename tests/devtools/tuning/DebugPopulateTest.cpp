/*
 * Builds the tuning page from hand-made templates and drives it through its own controls.
 * Variables and game data are set up first, then Build wires the page and calls Init, and after
 * that the tests edit a field, choose a dropdown option or dispatch a game event. The effects are
 * read back from the variables, the current profile in the game data and the settings store. These
 * three are shared, so a test that builds twice must reset what the first page left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/debugmenu/DebugCategory.h"
#include "devtools/tuning/DebugPopulate.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/GameData.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/DropdownBehavior.h"
#include "ui/InputFieldBehavior.h"
#include "ui/SwitchBehavior.h"
#include "variables/VeskAssets.h"
#include "variables/VeskBool.h"
#include "variables/VeskEvent.h"
#include "variables/VeskFloat.h"
#include "variables/VeskLevelState.h"
#include "variables/VeskVector3.h"

namespace vesk::testing {
namespace {

using Texts = std::vector<std::string>;

// Owns the variables, the templates and the page. Tests fill profiles, the game data's actions and
// the stored settings before they call Build, because the page takes them in while it is being set
// up.
class DebugPopulateTest : public engine::testing::UiFixture {
 protected:
  DebugPopulateTest() {
    data = engine::Object::Create<GameData>("GameData");
    data->onGameQuit = VeskAssets::Create<VeskEvent>("onGameQuit");
    data->onResetData = VeskAssets::Create<VeskEvent>("onResetData");
    speed = VeskAssets::Create<VeskFloat>("MovementSpeed");
    jump = VeskAssets::Create<VeskBool>("MovementJump");
    state = VeskAssets::Create<VeskLevelState>("LevelStateDebug");
    offset = VeskAssets::Create<VeskVector3>("CameraOffset");
    // 2 is the starting value that the tests return to when a profile is undone.
    speed->value(2);
    holder = MakeRect("Templates", {0, 0}, {10, 10});
    // The templates hang under an inactive parent, so they are not active in the scene themselves.
    holder->GetGameObject().SetActive(false);
  }

  // The "Label" child carries the text that an editor or action button made from this template
  // shows.
  engine::RectTransform* Template(const std::string& name) {
    engine::RectTransform* root = MakeRect(name, {0, 0}, {400, 80}, holder);
    MakeRect("Label", {0, 0}, {200, 80}, root)->GetGameObject().AddComponent<engine::TextLabel>();
    return root;
  }
  // The input sits on a child of the box that holds the behavior, and it is added first, so it is
  // already there when the behavior arrives. Calling this twice on one root gives two separate
  // fields.
  void AddField(engine::RectTransform* root) {
    engine::RectTransform* box = MakeRect("Box", {0, 0}, {100, 80}, root);
    MakeRect("Input", {0, 0}, {100, 80}, box)->GetGameObject().AddComponent<engine::InputField>();
    box->GetGameObject().AddComponent<InputFieldBehavior>();
  }
  engine::GameObject* FloatTemplate() {
    engine::RectTransform* root = Template("Float");
    AddField(root);
    return &root->GetGameObject();
  }
  engine::GameObject* BoolTemplate() {
    engine::RectTransform* root = Template("Bool");
    engine::RectTransform* box = MakeRect("Switch", {0, 0}, {100, 80}, root);
    MakeRect("Knob", {0, 0}, {100, 80}, box)->GetGameObject().AddComponent<engine::Slider>();
    box->GetGameObject().AddComponent<SwitchBehavior>();
    return &root->GetGameObject();
  }
  engine::GameObject* EnumTemplate() {
    engine::RectTransform* root = Template("Enum");
    engine::RectTransform* box = MakeRect("Choice", {0, 0}, {100, 80}, root);
    box->GetGameObject().AddComponent<engine::Dropdown>();
    box->GetGameObject().AddComponent<DropdownBehavior>();
    return &root->GetGameObject();
  }
  // Only two fields: too few for a 3-vector.
  engine::GameObject* ShortVectorTemplate() {
    engine::RectTransform* root = Template("Vector3");
    AddField(root);
    AddField(root);
    return &root->GetGameObject();
  }
  // Unlike the other templates, the header has its title reference set by hand, and the tests read
  // the title through it.
  engine::GameObject* HeaderTemplate() {
    engine::RectTransform* root = MakeRect("Header", {0, 0}, {400, 60}, holder);
    engine::RectTransform* title = MakeRect("Title", {0, 0}, {400, 60}, root);
    title->GetGameObject().AddComponent<engine::TextLabel>();
    auto* header = root->GetGameObject().AddComponent<DebugCategory>();
    header->title = title->GetGameObject().GetComponent<engine::TextLabel>();
    return &root->GetGameObject();
  }
  engine::GameObject* ActionTemplate() {
    engine::RectTransform* root = Template("Action");
    root->GetGameObject().AddComponent<engine::Button>();
    return &root->GetGameObject();
  }

  // Makes a profile that holds a chosen speed without leaving a trace in the variable. Gathering
  // captures the values of the moment, so speed is changed for the capture and then put back: with
  // speed at 2, Asset("Fast", 9) stores 9 and leaves speed at 2. Jump is captured as it stands.
  TweakProfile* Asset(const std::string& name, float speedValue) {
    const float before = speed->value();
    speed->value(speedValue);
    auto* profile = engine::Object::Create<TweakProfile>(name);
    profile->_designVeskVar = {speed, jump};
    profile->GetVeskVariables();
    speed->value(before);
    return profile;
  }

  // The menu page, built and initialised as the game manager does.
  DebugPopulate& Build() {
    engine::RectTransform* page = MakeRect("Tuning", {0, 0}, {800, 1600});
    // The page stays inactive until its references and lists are set, so that nothing on it starts
    // with half of them. Init comes after activation. A further call makes another page and points
    // the fixture's members at it; the earlier page is not destroyed here.
    page->GetGameObject().SetActive(false);
    design = MakeRect("Design", {0, 0}, {800, 1000}, page);
    actions = MakeRect("Actions", {0, 0}, {800, 300}, page);
    engine::RectTransform* choice = MakeRect("Profiles", {0, 0}, {300, 80}, page);
    profileControl = choice->GetGameObject().AddComponent<engine::Dropdown>();
    auto* profileDropdown = choice->GetGameObject().AddComponent<DropdownBehavior>();
    slider = MakeRect("FontSize", {0, 0}, {300, 40}, page)->GetGameObject().AddComponent<engine::Slider>();

    populate = page->GetGameObject().AddComponent<DebugPopulate>();
    populate->prefabVeskFloat = FloatTemplate();
    populate->prefabVeskBool = BoolTemplate();
    populate->prefabVeskEnum = EnumTemplate();
    populate->prefabVeskVector3 = ShortVectorTemplate();
    populate->debugCategory = HeaderTemplate();
    populate->actionButton = ActionTemplate();
    populate->tweakProfileDropdown = profileDropdown;
    populate->fontSizeSlider = slider;
    populate->designLayoutGroup = design;
    populate->actionsLayoutGroup = actions;
    // "None" stands for no category: its variables keep their full names as labels, while those
    // under "Movement" lose that prefix.
    populate->_designCategories = {{"Movement", {speed, jump}}, {"None", {state, offset}}};
    populate->_designVeskVar = {speed, jump, state, offset};
    // Profiles added to the fixture's list after this line do not reach the page.
    populate->_tweakProfiles = profiles;
    page->GetGameObject().SetActive(true);
    populate->Init();
    return *populate;
  }

  Texts Options() const {
    Texts texts;
    for (const auto& option : profileControl->Options()) texts.push_back(option.text);
    return texts;
  }
  // The dropdown's value is used as an index, so the list must not be empty.
  std::string Shown() const { return profileControl->Options()[static_cast<std::size_t>(profileControl->Value())].text; }
  // Selects through the control itself, so the page reacts as it would to a choice made there. The
  // texts are copied first, which keeps the loop independent of a list that changes during
  // SetValue. An unknown option changes nothing.
  void Choose(const std::string& option) {
    const Texts options = Options();
    for (std::size_t i = 0; i < options.size(); ++i) {
      if (options[i] == option) profileControl->SetValue(static_cast<int>(i));
    }
  }
  // The speed editor's field (under the Movement header).
  engine::InputField* SpeedField() const {
    for (auto* field : design->GetGameObject().GetComponentsInChildren<InputFieldBehavior>(true)) {
      if (field->veskVar.Get() == speed) return field->GetInputField();
    }
    return nullptr;
  }
  engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }

  GameData* data = nullptr;
  VeskFloat* speed = nullptr;
  VeskBool* jump = nullptr;
  VeskLevelState* state = nullptr;
  VeskVector3* offset = nullptr;
  engine::RectTransform* holder = nullptr;
  engine::RectTransform* design = nullptr;
  engine::RectTransform* actions = nullptr;
  engine::Dropdown* profileControl = nullptr;
  engine::Slider* slider = nullptr;
  DebugPopulate* populate = nullptr;
  std::vector<engine::Handle<TweakProfile>> profiles;
};

// The category is cut only where it begins the name: "MovementSpeed" becomes "Speed", but
// "SpeedMovement" keeps both words. A space then goes before each later capital, so "maxSpeed"
// becomes "max Speed" with its small first letter kept.
TEST_F(DebugPopulateTest, EditorLabelsCutTheCategoryThenSpaceTheCapitals) {
  struct Case {
    const char* asset;
    const char* category;
    const char* label;
  };
  for (const Case& c : {Case{"MovementSpeed", "Movement", "Speed"}, Case{"MovementSpeed", "None", "Movement Speed"},
                        Case{"SpeedMovement", "Movement", "Speed Movement"}, Case{"maxSpeed", "Movement", "max Speed"}}) {
    EXPECT_EQ(DebugPopulate::EditorLabel(c.asset, c.category), c.label) << c.asset << " in " << c.category;
  }
}

TEST_F(DebugPopulateTest, BuildsBoundEditorsUnderHeadersAndActionButtons) {
  int runs = 0;
  // The action must be registered before Build, which makes one button for it.
  data->globalActions = {{"SkipLevel", [&] { ++runs; }}};
  Build();
  std::vector<std::string> labels;
  for (const auto& label : populate->SubmitTexts()) labels.push_back(label->GetText());
  // Labels follow the order of the categories and of the variables within them.
  EXPECT_EQ(labels, (Texts{"Speed", "Jump", "Level State Debug", "Camera Offset"}));
  for (const auto& label : populate->SubmitTexts()) EXPECT_EQ(label->FontSize(), 60.0f);

  auto* header = design->GetGameObject().GetComponentInChildren<DebugCategory>(true);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->title->GetText(), "Movement");
  EXPECT_TRUE(header->IsHidden());
  EXPECT_EQ(header->SubmitBehaviors().size(), 2u);

  ASSERT_NE(SpeedField(), nullptr);
  EXPECT_EQ(SpeedField()->GetText(), "2");
  // Changing the variable directly must refresh the field, which proves that the binding also runs
  // from variable to editor.
  speed->value(3.5f);
  EXPECT_EQ(SpeedField()->GetText(), "3.5");
  for (auto* field : design->GetGameObject().GetComponentsInChildren<InputFieldBehavior>(true)) {
    // The template offers two fields where x, y and z need three, so neither may be bound to the
    // vector.
    if (field->veskVar.Get() == offset) ADD_FAILURE() << "a 3-vector with two fields stays unbound";
  }
  auto* dropdown = design->GetGameObject().GetComponentInChildren<DropdownBehavior>(true);
  EXPECT_EQ(dropdown->veskEnum.Get(), state);

  // Stops the test here if the button is missing, since the next line takes the first child.
  ASSERT_EQ(actions->GetTransform().ChildCount(), 1u);
  engine::GameObject& button = actions->GetTransform().GetChild(0)->GetGameObject();
  EXPECT_EQ(button.GetComponentInChildren<engine::TextLabel>(true)->GetText(), "Skip Level");
  button.GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(runs, 1);

  // One move of the slider has two effects: the labels are resized from 60 to 30, and the size is
  // stored under its key.
  slider->SetValue(30);
  EXPECT_EQ(populate->SubmitTexts().front()->FontSize(), 30.0f);
  EXPECT_EQ(Store().GetFloat("DebugFontSize"), 30.0f);
}

TEST_F(DebugPopulateTest, EditAwayMakesTheCustomProfileAndEditingBackRemovesIt) {
  profiles = {Asset("Fast", 9)};
  Build();
  // No profile was active at the start, so "None" is offered as the way back to the starting
  // values.
  EXPECT_EQ(Options(), (Texts{"Fast", "None"}));
  EXPECT_EQ(Shown(), "None");

  // 5 differs from the starting 2, so the edit creates a custom profile, makes it current, adds it
  // to the dropdown before "None" and writes it to the store.
  SpeedField()->SetText("5");
  ASSERT_NE(populate->CustomProfile(), nullptr);
  EXPECT_EQ(data->tweakProfile.Get(), populate->CustomProfile());
  EXPECT_EQ(populate->CustomProfile()->Name(), "Custom Tweak Profile");
  EXPECT_EQ(Options(), (Texts{"Fast", "Custom", "None"}));
  EXPECT_EQ(Shown(), "Custom");
  EXPECT_TRUE(Store().HasKey("CustomTweakProfile"));
  // Values are stored as JSON strings, hence the quotes around the 5.
  EXPECT_NE(Store().GetString("CustomTweakProfile").find(R"("value":"5")"), std::string::npos);

  // With speed at 2 again nothing differs from the start, so the custom profile, its option and
  // its stored text go away.
  SpeedField()->SetText("2");
  EXPECT_EQ(populate->CustomProfile(), nullptr);
  EXPECT_FALSE(data->tweakProfile) << "back to the profile of the start: none";
  EXPECT_FALSE(Store().HasKey("CustomTweakProfile"));
  EXPECT_EQ(Options(), (Texts{"Fast", "None"}));
}

TEST_F(DebugPopulateTest, ChoosingProfilesAppliesThemWithoutTrackingAndNoneRestoresTheStart) {
  profiles = {Asset("Fast", 9)};
  Build();
  // Applying "Fast" writes 9 into speed, a change much like a typed edit, yet it must not produce
  // a custom profile.
  Choose("Fast");
  EXPECT_FLOAT_EQ(speed->value(), 9.0f);
  EXPECT_EQ(data->tweakProfile.Get(), profiles[0].Get());
  EXPECT_EQ(Store().GetString("SelectedTweakProfile"), "Fast");
  EXPECT_EQ(populate->CustomProfile(), nullptr) << "applying a profile is no edit";
  EXPECT_EQ(Shown(), "Fast");

  // "None" holds the values captured at the start, so speed returns from 9 to 2, and the current
  // profile becomes empty.
  Choose("None");
  EXPECT_FLOAT_EQ(speed->value(), 2.0f);
  EXPECT_FALSE(data->tweakProfile);
  EXPECT_EQ(Store().GetString("SelectedTweakProfile"), "None");

  // With "None" chosen, the copied text is the JSON of that captured starting state.
  populate->CopyProfile();
  EXPECT_EQ(engine::Services::Current().SystemClipboard().GetText(), populate->NoneProfile()->ToJson());
}

TEST_F(DebugPopulateTest, StoredChoiceIsAppliedAgainAtStartAndUnknownNamesApplyNothing) {
  struct Case {
    const char* selected;
    float speedAfter;
  };
  // "Gone" matches no profile and "Custom" has no stored text behind it, so both leave speed at 2.
  for (const Case& c : {Case{"Fast", 9}, Case{"Gone", 2}, Case{"Custom", 2}}) {
    Store().SetString("SelectedTweakProfile", c.selected);
    profiles = {Asset("Fast", 9)};
    speed->type = VeskDataAsset::VeskVarType::SmartRemote;  // re-applied all the same
    // The round before may have left 9 here, so the starting value is set again before the page is
    // built.
    speed->value(2);
    Build();
    EXPECT_FLOAT_EQ(speed->value(), c.speedAfter) << c.selected;
    // A profile left in the game data would make the next Build count as started with one, and
    // then no "None" would be offered.
    data->tweakProfile = nullptr;
  }
}

TEST_F(DebugPopulateTest, StoredCustomProfileIsRestoredAndADamagedOneIgnored) {
  auto* stored = engine::Object::Create<TweakProfile>("Stored");
  speed->value(7);
  stored->_designVeskVar = {speed, jump};
  stored->GetVeskVariables();
  // Back at 2, so the 7 expected below can come only from the stored text.
  speed->value(2);
  Store().SetString("CustomTweakProfile", stored->ToJson());
  Store().SetString("SelectedTweakProfile", "Custom");
  Build();
  ASSERT_NE(populate->CustomProfile(), nullptr);
  EXPECT_FLOAT_EQ(speed->value(), 7.0f);
  EXPECT_EQ(data->tweakProfile.Get(), populate->CustomProfile());

  data->tweakProfile = nullptr;
  speed->value(2);
  // The JSON breaks off in the middle. Build must carry on without a custom profile, log an error
  // and leave speed at 2, although the stored choice was "Custom".
  Store().SetString("CustomTweakProfile", "{\"_data\": 12");
  Build();
  EXPECT_EQ(populate->CustomProfile(), nullptr);
  EXPECT_FLOAT_EQ(speed->value(), 2.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The stored custom tweak profile is damaged and was ignored"));
}

TEST_F(DebugPopulateTest, ResetDataForgetsTheCustomProfileAndTheChoice) {
  Build();
  SpeedField()->SetText("5");
  ASSERT_NE(populate->CustomProfile(), nullptr);
  // The page listens to the game's event, so the reset needs no direct call. It removes the custom
  // profile with its stored text and turns the stored choice to "None".
  data->onResetData->Dispatch();
  EXPECT_EQ(populate->CustomProfile(), nullptr);
  EXPECT_FALSE(Store().HasKey("CustomTweakProfile"));
  EXPECT_EQ(Store().GetString("SelectedTweakProfile"), "None");
}

TEST_F(DebugPopulateTest, StartedWithAProfileOffersNoNoneAndQuittingReenablesIt) {
  profiles = {Asset("Fast", 9), Asset("Slow", 1)};
  data->tweakProfile = profiles[0];
  // Loads "Fast" into the variables before the page exists, so speed is already 9 when Build runs.
  profiles[0]->Init();
  Build();
  EXPECT_EQ(Options(), (Texts{"Fast", "Slow"}));
  // The starting state is itself a profile here, so no separate one is captured for it.
  EXPECT_EQ(populate->NoneProfile(), nullptr);
  Choose("Slow");
  EXPECT_FLOAT_EQ(speed->value(), 1.0f);
  // Quitting goes back to the profile of the start, not to the last choice: speed moves from 1 to
  // 9.
  data->onGameQuit->Dispatch();
  EXPECT_EQ(data->tweakProfile.Get(), profiles[0].Get());
  EXPECT_FLOAT_EQ(speed->value(), 9.0f);
}

}  // namespace
}  // namespace vesk::testing
