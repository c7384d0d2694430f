// The shipped game's debug menu and analytics, headless on fixed 1/60 s
// frames: in developer mode the menu is reached by taps from the main menu
// and edits the game data's design variables; the player's game has no way
// into it; a level played leaves its events in the recorder.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "ShippedGame.h"
#include "content/ScriptedPlayer.h"
#include "devtools/debugmenu/DebugButton.h"
#include "devtools/remote/LANClient.h"
#include "devtools/tuning/DebugPopulate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputDriver.h"
#include "engine/input/KeyCode.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/GameData.h"
#include "ui/DropdownBehavior.h"
#include "ui/InputFieldBehavior.h"
#include "ui/SwitchBehavior.h"
#include "variables/VeskBool.h"
#include "variables/VeskData.h"
#include "variables/VeskEvent.h"
#include "variables/VeskInt.h"
#include "variables/VeskMenuState.h"

namespace vesk::testing {
namespace {

using testsupport::ShippedGame;

// Owns one shipped game per test and counts its level loads and ends through the game data's
// events, so the tests can wait for a condition instead of a guessed number of frames.
class DebugMenuContent : public ::testing::Test {
 protected:
  // Paired with the destructor, which also runs when a fatal assertion leaves the test early, so
  // the console is back on for whatever runs next.
  DebugMenuContent() { engine::Log::SetConsoleEnabled(false); }
  ~DebugMenuContent() override { engine::Log::SetConsoleEnabled(true); }

  // Open has to come first because it provides the game data; the listeners are bound before Boot
  // so that the first level load is counted. A test that wants developer mode sets the flag before
  // calling this.
  void BootToMainMenu() {
    ASSERT_TRUE(game.Open());
    game.data->onLevelComplete->BindListener(VeskEvent::Callback([this] { ++ends; }));
    game.data->onLevelFail->BindListener(VeskEvent::Callback([this] { ++ends; }));
    game.data->onLevelLoaded->BindListener(VeskEvent::Callback([this] { ++loads; }));
    game.Boot();
    // Waits for exactly one load, so a test that boots again has to set loads back to 0 first.
    ASSERT_TRUE(game.StepUntil([this] { return ShippedGame::ScreenShown(MenuState::Main) && loads == 1; }));
  }
  // The true argument includes inactive objects, needed because the menu is closed when the tests
  // look for it. Returns null when there is none.
  static DebugPopulate* Tuning() {
    const auto found = engine::FindObjectsOfType<DebugPopulate>(true);
    return found.empty() ? nullptr : found.front();
  }
  // Matches by the variable the control is bound to, not by its label, and returns null when no
  // input field edits it. Callers use both outcomes.
  static InputFieldBehavior* FieldOf(const VeskDataAsset* variable) {
    for (auto* field : engine::FindObjectsOfType<InputFieldBehavior>(true)) {
      if (field->veskVar.Get() == variable) return field;
    }
    return nullptr;
  }
  static SwitchBehavior* SwitchOf(const VeskBool* variable) {
    for (auto* control : engine::FindObjectsOfType<SwitchBehavior>(true)) {
      if (control->smartBool.Get() == variable) return control;
    }
    return nullptr;
  }

  ShippedGame game{"debugmenu"};
  // Counts completed and failed levels alike: the played level may end either way.
  int ends = 0;
  int loads = 0;
};

TEST_F(DebugMenuContent, TheDevelopersMenuOpensFromTheMainMenuTunesDesignOnlyAndCloses) {
  game.developer = true;
  BootToMainMenu();
  GameData& data = *game.data;

  // Closed at start: nothing of it can be pressed.
  EXPECT_FALSE(ShippedGame::ScreenShown(MenuState::Debug));
  // Tap reports whether the button could be pressed, so false is the proof that a closed menu
  // takes no input.
  EXPECT_FALSE(ShippedGame::Tap("Debug Win"));
  EXPECT_FALSE(ShippedGame::Tap("Debug Close"));

  // The game manager's wake built the editors, labelled without their
  // category, one bound control per design variable; a player's progress
  // and their own settings have none.
  DebugPopulate* tuning = Tuning();
  // Fatal, because the pointer is read throughout the rest of the test.
  ASSERT_NE(tuning, nullptr);
  std::vector<std::string> labels;
  for (const auto& label : tuning->SubmitTexts()) labels.push_back(label->GetText());
  for (const char* expected : {"first To", "target Winrate", "shop Price Factor", "target Frame Rate"}) {
    EXPECT_NE(std::find(labels.begin(), labels.end(), expected), labels.end()) << expected;
  }
  // With the sizes equal, no design variable lacks a label and no label is left over.
  EXPECT_EQ(labels.size(), tuning->_designVeskVar.size());
  for (const VeskDataAsset* progress :
       {static_cast<VeskDataAsset*>(data.levelNumber.Get()), static_cast<VeskDataAsset*>(data.diamondsOverallCount.Get()),
        static_cast<VeskDataAsset*>(data.diamondsLevelCount.Get()), static_cast<VeskDataAsset*>(data.shopPrice.Get()),
        static_cast<VeskDataAsset*>(data.winCount.Get()), static_cast<VeskDataAsset*>(data.soundEnabled.Get())}) {
    // The casts in the list above bring the differing variable types to one base, as an
    // initializer list needs a single element type.
    SCOPED_TRACE(progress->Name());
    EXPECT_EQ(FieldOf(progress), nullptr);
    // FieldOf looks at input fields alone, so the design list is searched as well to rule out a
    // variable edited by another kind of control.
    EXPECT_EQ(std::find(tuning->_designVeskVar.begin(), tuning->_designVeskVar.end(), progress),
              tuning->_designVeskVar.end());
  }
  ASSERT_NE(FieldOf(data.firstTo.Get()), nullptr);

  // The opener toggles the screen; the main menu stays under it.
  ASSERT_TRUE(ShippedGame::Tap("Debug Open"));
  ASSERT_TRUE(game.StepUntil([] { return ShippedGame::ScreenShown(MenuState::Debug); }));
  EXPECT_TRUE(ShippedGame::ScreenShown(MenuState::Main));
  ASSERT_TRUE(ShippedGame::Tap("Debug Open"));
  // Find sees active objects only, so null means that the panel has been switched off and not
  // merely that closing has begun.
  ASSERT_TRUE(game.StepUntil([] { return engine::GameObject::Find("Debug Panel") == nullptr; }));
  EXPECT_FALSE(ShippedGame::ScreenShown(MenuState::Debug));
  ASSERT_TRUE(ShippedGame::Tap("Debug Open"));
  ASSERT_TRUE(game.StepUntil([] { return ShippedGame::ScreenShown(MenuState::Debug); }));

  ASSERT_TRUE(ShippedGame::Tap("Debug Tab Tuning"));
  // Half a second is 30 frames at 1/60 s, which gives the page change time to finish before the
  // pages are examined.
  game.StepSeconds(0.5);
  EXPECT_TRUE(tuning->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(engine::GameObject::Find("Debug Page Cheats"), nullptr) << "only the chosen page stays active";

  engine::InputField* points = FieldOf(data.firstTo.Get())->GetInputField();
  ASSERT_NE(points, nullptr);
  // Kept for two uses: the edit adds 2 to it, so the new value differs whatever the shipped one
  // is, and the "None" profile must bring it back.
  const int firstTo = data.firstTo->value();
  points->SetText(std::to_string(firstTo + 2));
  // No frame is stepped after SetText, so the edit has to reach the variable, the custom profile
  // and the settings store within that call.
  EXPECT_EQ(data.firstTo->value(), firstTo + 2);
  ASSERT_NE(tuning->CustomProfile(), nullptr) << "a manual edit makes the custom profile";
  const std::string stored = engine::SettingsStore::Current().GetString(std::string(DebugPopulate::_customTweakProfileKey));
  EXPECT_NE(stored.find("firstTo"), std::string::npos) << stored;
  // The stored text is searched for bare names. The closing quote after shopPrice restricts the
  // match to that whole key; without it, a design key that begins the same way, such as the shop
  // price factor's, would match too.
  for (const char* progress : {"levelNumber", "diamondsOverallCount", "shopPrice\"", "winCount"}) {
    EXPECT_EQ(stored.find(progress), std::string::npos) << progress << " in " << stored;
  }

  // A cheat acts on the game data too.
  ASSERT_TRUE(ShippedGame::Tap("Debug Tab Cheats"));
  game.StepSeconds(0.5);
  ASSERT_TRUE(ShippedGame::Tap("Debug Rich"));
  EXPECT_EQ(data.diamondsOverallCount->value(), 100000);
  // Read after the cheat, to show later that choosing a profile leaves the level number alone.
  const int level = data.levelNumber->value();

  // "None" puts the design back as the run started, and only the design.
  engine::Dropdown* profiles = tuning->tweakProfileDropdown->GetDropdown();
  ASSERT_NE(profiles, nullptr);
  // The option is looked up by its text, so the test does not depend on its place in the list; -1
  // stands for not found and stops the test before SetProfile is called.
  int none = -1;
  for (std::size_t i = 0; i < profiles->Options().size(); ++i) {
    if (profiles->Options()[i].text == DebugPopulate::kNoneOption) none = static_cast<int>(i);
  }
  ASSERT_GE(none, 0);
  tuning->SetProfile(none);
  // The variable went from firstTo to firstTo + 2 and is back at firstTo, while the cheat's 100000
  // below has to stay.
  EXPECT_EQ(data.firstTo->value(), firstTo);
  EXPECT_EQ(data.diamondsOverallCount->value(), 100000) << "the balance is the player's, not the profile's";
  EXPECT_EQ(data.levelNumber->value(), level);

  // The remote-device page lists the hosts of the LAN; no host is chosen yet.
  ASSERT_TRUE(ShippedGame::Tap("Debug Tab Remote"));
  game.StepSeconds(0.5);
  const auto links = engine::FindObjectsOfType<LANClient>(true);
  ASSERT_EQ(links.size(), 1u);
  // Having a client and being connected are separate states: the page already listens here, while
  // IsConnected stays false until a host is joined.
  EXPECT_TRUE(links.front()->HasClient()) << "it listens for hosts";
  EXPECT_TRUE(links.front()->serverListParent.Exists());
  EXPECT_FALSE(links.front()->exitButtonParent->ActiveSelf()) << "nothing to leave";
  EXPECT_FALSE(links.front()->IsConnected);

  ASSERT_TRUE(ShippedGame::Tap("Debug Close"));
  ASSERT_TRUE(game.StepUntil([] {
    // The main menu is shown beneath the open panel as well, so its check alone would pass at
    // once; the panel's absence is what makes this wait for the close.
    return engine::GameObject::Find("Debug Panel") == nullptr && ShippedGame::ScreenShown(MenuState::Main);
  }));
  EXPECT_FALSE(ShippedGame::Tap("Debug Win"));
  EXPECT_TRUE(ShippedGame::Tap("Debug Open")) << "on the main menu, the opener is there";
  ASSERT_TRUE(game.StepUntil([] { return ShippedGame::ScreenShown(MenuState::Debug); }));
  ASSERT_TRUE(ShippedGame::Tap("Debug Close"));

  // In a level the opener is gone.
  ASSERT_TRUE(ShippedGame::Tap("Play"));
  ASSERT_TRUE(game.StepUntil([] { return ShippedGame::ScreenShown(MenuState::Game); }));
  EXPECT_FALSE(ShippedGame::Tap("Debug Open"));
}

TEST_F(DebugMenuContent, ThePlayersGameHasNoWayIntoTheDebugMenuAndNoNetwork) {
  // The developer flag is left untouched here, unlike in the test above.
  BootToMainMenu();
  const auto openers = engine::FindObjectsOfType<DebugButton>(true);
  // The opener exists in the player's game too, but inactive, so it is found with inactive objects
  // included and then watched through the passes below.
  ASSERT_EQ(openers.size(), 1u);
  // Through menus and back: the opener never shows.
  for (const char* button : std::initializer_list<const char*>{"Shop Open", "Shop Back", nullptr}) {
    // Three passes: check the main menu and open the shop, check the shop and go back, then check
    // the main menu again. The null entry marks the last pass, which taps nothing.
    SCOPED_TRACE(button != nullptr ? button : "main menu");
    ASSERT_TRUE(game.StepUntil([] { return ShippedGame::ScreenShown(MenuState::Main) || ShippedGame::ScreenShown(MenuState::Shop); }));
    // The wait above can be met by the screen being left, so the half second lets the change
    // finish before the opener is checked.
    game.StepSeconds(0.5);
    EXPECT_FALSE(openers.front()->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(ShippedGame::Tap("Debug Open"));
    if (button != nullptr) {
      ASSERT_TRUE(ShippedGame::Tap(button));
    }
  }
  ASSERT_TRUE(ShippedGame::ScreenShown(MenuState::Main));
  EXPECT_FALSE(ShippedGame::ScreenShown(MenuState::Debug));
  // The developer's game has exactly one such object, even while inactive; here none may exist at
  // all.
  EXPECT_TRUE(engine::FindObjectsOfType<LANClient>(true).empty()) << "nothing listens on the network";
  EXPECT_EQ(engine::GameObject::Find("Debug Tab Remote"), nullptr);
}

TEST_F(DebugMenuContent, TabMovesTheSelectionInDeveloperModeOnly) {
  for (const bool developer : {false, true}) {
    SCOPED_TRACE(developer);
    // Set before the boot, so each pass starts a game in its own mode.
    game.developer = developer;
    BootToMainMenu();
    engine::GameObject* play = engine::GameObject::Find("Play");
    ASSERT_NE(play, nullptr);
    engine::EventSystem* events = engine::EventSystem::Current();
    ASSERT_NE(events, nullptr);
    // Gives Tab a known starting point; the test then needs to see only whether the selection is
    // still Play.
    events->SetSelectedGameObject(play);
    engine::InputDriver input(*game.engine);
    // The key is held for one frame and up for the next, so the game sees a full press and release
    // before the selection is read.
    input.PressKey(engine::KeyCode::Tab);
    game.Step();
    input.ReleaseKey(engine::KeyCode::Tab);
    game.Step();
    // One check serves both modes: the selection must have moved when developer is true and must
    // still be Play when it is false.
    EXPECT_EQ(events->CurrentSelectedGameObject() != play, developer);
    // The next pass opens the same game object again, so this run is closed first.
    game.Close();
    // BootToMainMenu waits for a count of exactly 1; without the reset the second boot would raise
    // it to 2 and the wait would fail.
    loads = 0;
  }
}

TEST_F(DebugMenuContent, APlayedLevelLeavesItsStartAndEndEventsInTheRecorder) {
  BootToMainMenu();
  const auto recorders = engine::FindObjectsOfType<VeskAnalytics::VeskData>(true);
  ASSERT_EQ(recorders.size(), 1u);
  const VeskAnalytics::VeskData& recorder = *recorders.front();
  // With no address to send to, the events recorded during play are still pending when they are
  // read below.
  EXPECT_TRUE(recorder.uriString.empty()) << "events are kept on the device";

  ASSERT_TRUE(ShippedGame::Tap("Play"));
  ASSERT_TRUE(game.StepUntil([] { return ShippedGame::ScreenShown(MenuState::Game); }));
  content::ScriptedPlayer player(*game.engine);
  ASSERT_TRUE(game.StepUntil(
      [&] {
        // The condition also does the playing: the scripted player acts each time it is evaluated,
        // and the wait stops once either end event has been counted.
        player.Play();
        return ends > 0;
      },
      300.0));

  std::vector<nlohmann::json> events;
  // Each buffer entry is the text of one JSON object. Text that does not parse throws, which fails
  // the test.
  for (const std::string& text : recorder.PendingEvents().buffer) events.push_back(nlohmann::json::parse(text));
  // Returns the first event of that name, or null. The pointer leads into the events vector, so
  // the vector must not change while results are in use.
  const auto named = [&](const std::string& name) -> const nlohmann::json* {
    for (const auto& event : events) {
      // The default of an empty string keeps an event without a name from throwing; it just does
      // not match.
      if (event.value("event_name", "") == name) return &event;
    }
    return nullptr;
  };
  const nlohmann::json* start = named("attempt_start");
  const nlohmann::json* firstStart = named("level_start");
  // The scripted player may win or lose, so whichever end event was recorded is taken; if neither
  // was, this is null and the assertion below stops the test.
  const nlohmann::json* end = named("attempt_complete") != nullptr ? named("attempt_complete") : named("attempt_fail");
  ASSERT_NE(start, nullptr);
  ASSERT_NE(firstStart, nullptr) << "the first level of a new install";
  ASSERT_NE(end, nullptr);
  for (const nlohmann::json* event : {start, firstStart, end}) {
    // at() throws on a missing key, so an event lacking the field fails the test instead of
    // passing unnoticed.
    EXPECT_EQ(event->at("total_level_number"), 1) << event->dump();
    EXPECT_EQ(event->at("levelName"), "Level 1") << event->dump();
  }
  EXPECT_EQ(start->at("current_level_attempts"), 1);
}

}  // namespace
}  // namespace vesk::testing
