// The game from its boot scene to a level's result and the next level, with
// the shipped content, headless, on fixed 1/60 s frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "ShippedGame.h"
#include "content/ScriptedPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "feedback/FeedbacksList.h"
#include "engine/ui/TextLabel.h"
#include "game/DiamondsCount.h"
#include "game/DivingPlatform.h"
#include "game/GameData.h"
#include "ui/UIView.h"
#include "variables/VeskEvent.h"
#include "variables/VeskInt.h"
#include "variables/VeskLevelState.h"
#include "variables/VeskMenuState.h"
#include "variables/VeskSceneReference.h"

namespace vesk::testing {
namespace {

class PlayRoad : public ::testing::Test {
 protected:
  PlayRoad() { engine::Log::SetConsoleEnabled(false); }
  ~PlayRoad() override { engine::Log::SetConsoleEnabled(true); }

  // A fresh context on the data folder, booted into "Splash".
  void Boot() {
    levelsLoaded = completes = fails = gameStarts = 0;
    ASSERT_TRUE(game.Open());
    data = game.data;
    ASSERT_TRUE(data->feedbacks.Exists()) << "the feedback objects load with the game data";
    data->onLevelLoaded->BindListener(VeskEvent::Callback([this] { ++levelsLoaded; }));
    data->onLevelComplete->BindListener(VeskEvent::Callback([this] { ++completes; }));
    data->onLevelFail->BindListener(VeskEvent::Callback([this] { ++fails; }));
    data->onGameStart->BindListener(VeskEvent::Callback([this] { ++gameStarts; }));
    game.Boot();
  }
  bool StepUntil(const std::function<bool()>& done, double seconds = 10.0) { return game.StepUntil(done, seconds); }
  static bool ScreenShown(MenuState state) { return testsupport::ShippedGame::ScreenShown(state); }
  static bool Tap(const char* name) { return testsupport::ShippedGame::Tap(name); }
  static DivingPlatform* Platform(int playerIndex) {
    for (DivingPlatform* platform : engine::FindObjectsOfType<DivingPlatform>()) {
      if (platform->playerIndex == playerIndex) return platform;
    }
    return nullptr;
  }
  std::string CurrentLevel() const { return game.CurrentLevel(); }

  testsupport::ShippedGame game{"e2e"};
  GameData* data = nullptr;
  int levelsLoaded = 0;
  int completes = 0;
  int fails = 0;
  int gameStarts = 0;
};

// Plays levels with real dives until the player wins one (a loss retries
// the same level), checking each result, its counters, its end screen and
// the level loaded after it; then a restart from the same data folder must
// hold the progress.
TEST_F(PlayRoad, FromSplashThroughResultsToTheNextLevelWithProgressKept) {
  Boot();
  ASSERT_TRUE(StepUntil([&] { return ScreenShown(MenuState::Main) && levelsLoaded == 1; }));
  EXPECT_EQ(gameStarts, 1);
  EXPECT_EQ(engine::SceneManager::Current().ActiveScene().Path(), content::GameContent::kMainScenePath);
  EXPECT_EQ(engine::SceneManager::Current().FindSceneByName("Splash"), nullptr) << "the boot scene is gone";
  EXPECT_EQ(CurrentLevel(), "Level 1");

  int wins = 0;
  int losses = 0;
  for (int attempt = 1; attempt <= 4 && wins == 0; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    const int levelBefore = data->levelNumber->value();
    const std::string sceneBefore = CurrentLevel();
    const int loadsBefore = levelsLoaded;
    ASSERT_TRUE(Tap("Play"));
    ASSERT_TRUE(StepUntil([&] { return ScreenShown(MenuState::Game); }));
    EXPECT_EQ(data->levelState->value(), LevelState::Ongoing);

    // Real dives: the scripted player presses, holds and releases through
    // the engine's input until a platform reaches `firstTo`.
    ASSERT_NE(Platform(0), nullptr);
    ASSERT_NE(Platform(1), nullptr);
    const int firstTo = data->firstTo->value();
    ASSERT_GT(firstTo, 0);
    content::ScriptedPlayer player(*game.engine);
    const int endsBefore = completes + fails;
    ASSERT_TRUE(StepUntil(
        [&] {
          player.Play();
          return completes + fails > endsBefore;
        },
        300.0));
    const bool won = completes > wins;
    (won ? wins : losses) += 1;
    EXPECT_EQ(completes + fails, endsBefore + 1) << "one result per level";
    EXPECT_EQ(Platform(won ? 0 : 1)->score, firstTo);
    EXPECT_LT(Platform(won ? 1 : 0)->score, firstTo);
    EXPECT_EQ(data->winCount->value(), wins);
    EXPECT_EQ(data->failCount->value(), losses);
    EXPECT_EQ(data->levelNumber->value(), won ? levelBefore + 1 : levelBefore);
    const MenuState endScreen = won ? MenuState::EndComplete : MenuState::EndFail;
    ASSERT_TRUE(StepUntil([&] { return ScreenShown(endScreen); }));
    EXPECT_FALSE(ScreenShown(MenuState::Game));

    // The dives collected diamonds; a won level pays them multiplied, and
    // the end view's counters show the multiplier and the bonus it added
    // once their counting settles.
    const int multiplier = data->diamondsMultiplicator->value();
    const int paid = data->diamondsLevelCount->value();
    EXPECT_GT(paid, 0);
    EXPECT_EQ(multiplier >= 2, won) << "multiplier " << multiplier;
    EXPECT_EQ(paid % multiplier, 0);
    const auto shown = [](DiamondsCount::DiamondsCountType kind) {
      for (DiamondsCount* counter : engine::FindObjectsOfType<DiamondsCount>()) {
        if (counter->diamondsNumberType == kind && counter->Label() != nullptr) return counter->Label()->GetText();
      }
      return std::string("(none)");
    };
    const std::string bonus = std::to_string(paid - paid / multiplier);
    EXPECT_TRUE(StepUntil([&] {
      return shown(DiamondsCount::DiamondsCountType::Multiplicator) == "x" + std::to_string(multiplier) &&
             shown(DiamondsCount::DiamondsCountType::Bonus) == bonus;
    })) << shown(DiamondsCount::DiamondsCountType::Multiplicator) << " "
        << shown(DiamondsCount::DiamondsCountType::Bonus);

    // The end screen's button goes back to the main menu, which loads the
    // level of the new level number: the next one, or the same one again.
    ASSERT_TRUE(StepUntil([&] { return Tap(won ? "Continue" : "Retry"); }));
    ASSERT_TRUE(StepUntil([&] { return levelsLoaded == loadsBefore + 1; }));
    EXPECT_EQ(CurrentLevel(), won ? "Level " + std::to_string(levelBefore + 1) : sceneBefore);
    ASSERT_TRUE(StepUntil([&] { return ScreenShown(MenuState::Main); }));
    EXPECT_FALSE(ScreenShown(endScreen));
  }
  ASSERT_EQ(wins, 1) << "the scripted player wins within four attempts";

  // A restart from the same data folder keeps the progress.
  const std::string reached = CurrentLevel();
  Boot();
  EXPECT_EQ(data->levelNumber->value(), 2);
  EXPECT_EQ(data->winCount->value(), wins);
  EXPECT_EQ(data->failCount->value(), losses);
  ASSERT_TRUE(StepUntil([&] { return ScreenShown(MenuState::Main) && levelsLoaded == 1; }));
  EXPECT_EQ(CurrentLevel(), reached);
}

}  // namespace
}  // namespace vesk::testing
