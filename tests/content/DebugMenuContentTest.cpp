// The shipped game's debug menu and analytics, headless on fixed 1/60 s
// frames: the menu is reached by taps from the main menu and edits the game
// data's variables; a level played leaves its events in the recorder.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "ShippedGame.h"
#include "content/ScriptedPlayer.h"
#include "devtools/tuning/DebugPopulate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "game/GameData.h"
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

class DebugMenuContent : public ::testing::Test {
 protected:
  DebugMenuContent() { engine::Log::SetConsoleEnabled(false); }
  ~DebugMenuContent() override { engine::Log::SetConsoleEnabled(true); }

  void BootToMainMenu() {
    ASSERT_TRUE(game.Open());
    game.data->onLevelComplete->BindListener(VeskEvent::Callback([this] { ++ends; }));
    game.data->onLevelFail->BindListener(VeskEvent::Callback([this] { ++ends; }));
    game.data->onLevelLoaded->BindListener(VeskEvent::Callback([this] { ++loads; }));
    game.Boot();
    ASSERT_TRUE(game.StepUntil([this] { return ShippedGame::ScreenShown(MenuState::Main) && loads == 1; }));
  }
  static DebugPopulate* Tuning() {
    const auto found = engine::FindObjectsOfType<DebugPopulate>(true);
    return found.empty() ? nullptr : found.front();
  }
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
  int ends = 0;
  int loads = 0;
};

TEST_F(DebugMenuContent, OpensFromTheMainMenuEditsTheGameDataAndCloses) {
  BootToMainMenu();
  GameData& data = *game.data;

  // Closed at start: nothing of it can be pressed.
  EXPECT_FALSE(ShippedGame::ScreenShown(MenuState::Debug));
  EXPECT_FALSE(ShippedGame::Tap("Debug Win"));
  EXPECT_FALSE(ShippedGame::Tap("Debug Close"));

  // The game manager's wake built the editors, labelled without their
  // category, one bound control per listed variable.
  DebugPopulate* tuning = Tuning();
  ASSERT_NE(tuning, nullptr);
  std::vector<std::string> labels;
  for (const auto& label : tuning->SubmitTexts()) labels.push_back(label->GetText());
  for (const char* expected : {"first To", "diamonds Overall Count", "shop Price Factor", "sound Enabled"}) {
    EXPECT_NE(std::find(labels.begin(), labels.end(), expected), labels.end()) << expected;
  }
  EXPECT_EQ(labels.size(), 13u) << "every listed variable of the game data has its editor";
  ASSERT_NE(FieldOf(data.shopPrice.Get()), nullptr);
  ASSERT_NE(FieldOf(data.firstTo.Get()), nullptr);
  ASSERT_NE(SwitchOf(data.soundEnabled.Get()), nullptr);

  ASSERT_TRUE(ShippedGame::Tap("Debug Open"));
  ASSERT_TRUE(game.StepUntil([] { return ShippedGame::ScreenShown(MenuState::Debug); }));
  EXPECT_FALSE(ShippedGame::Tap("Debug Open")) << "the opener leaves with the main menu";

  ASSERT_TRUE(ShippedGame::Tap("Debug Tab Tuning"));
  game.StepSeconds(0.5);
  EXPECT_TRUE(tuning->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(engine::GameObject::Find("Debug Page Cheats"), nullptr) << "only the chosen page stays active";

  engine::InputField* price = FieldOf(data.shopPrice.Get())->GetInputField();
  ASSERT_NE(price, nullptr);
  const int before = data.shopPrice->value();
  price->SetText(std::to_string(before + 250));
  EXPECT_EQ(data.shopPrice->value(), before + 250);
  EXPECT_NE(tuning->CustomProfile(), nullptr) << "a manual edit makes the custom profile";

  // A cheat acts on the game data too.
  ASSERT_TRUE(ShippedGame::Tap("Debug Tab Cheats"));
  game.StepSeconds(0.5);
  ASSERT_TRUE(ShippedGame::Tap("Debug Rich"));
  EXPECT_EQ(data.diamondsOverallCount->value(), 100000);

  ASSERT_TRUE(ShippedGame::Tap("Debug Close"));
  ASSERT_TRUE(game.StepUntil([] {
    return engine::GameObject::Find("Debug Panel") == nullptr && ShippedGame::ScreenShown(MenuState::Main);
  }));
  EXPECT_FALSE(ShippedGame::Tap("Debug Win"));
  EXPECT_TRUE(ShippedGame::Tap("Debug Open")) << "back on the main menu, the opener is there again";
}

TEST_F(DebugMenuContent, APlayedLevelLeavesItsStartAndEndEventsInTheRecorder) {
  BootToMainMenu();
  const auto recorders = engine::FindObjectsOfType<VeskAnalytics::VeskData>(true);
  ASSERT_EQ(recorders.size(), 1u);
  const VeskAnalytics::VeskData& recorder = *recorders.front();
  EXPECT_TRUE(recorder.uriString.empty()) << "events are kept on the device";

  ASSERT_TRUE(ShippedGame::Tap("Play"));
  ASSERT_TRUE(game.StepUntil([] { return ShippedGame::ScreenShown(MenuState::Game); }));
  content::ScriptedPlayer player(*game.engine);
  ASSERT_TRUE(game.StepUntil(
      [&] {
        player.Play();
        return ends > 0;
      },
      300.0));

  std::vector<nlohmann::json> events;
  for (const std::string& text : recorder.PendingEvents().buffer) events.push_back(nlohmann::json::parse(text));
  const auto named = [&](const std::string& name) -> const nlohmann::json* {
    for (const auto& event : events) {
      if (event.value("event_name", "") == name) return &event;
    }
    return nullptr;
  };
  const nlohmann::json* start = named("attempt_start");
  const nlohmann::json* firstStart = named("level_start");
  const nlohmann::json* end = named("attempt_complete") != nullptr ? named("attempt_complete") : named("attempt_fail");
  ASSERT_NE(start, nullptr);
  ASSERT_NE(firstStart, nullptr) << "the first level of a new install";
  ASSERT_NE(end, nullptr);
  for (const nlohmann::json* event : {start, firstStart, end}) {
    EXPECT_EQ(event->at("total_level_number"), 1) << event->dump();
    EXPECT_EQ(event->at("levelName"), "Level 1") << event->dump();
  }
  EXPECT_EQ(start->at("current_level_attempts"), 1);
}

}  // namespace
}  // namespace vesk::testing
