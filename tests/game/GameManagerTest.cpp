/*
 * Drives a GameManager through wake, levels, results and reset, and checks what it leaves in the
 * variables, the settings store and the journal. Most tests wake it through WakeInMenu, so that no
 * level starts on its own, and then call its methods directly. Where a whole journal is compared,
 * the order of writes and raises is part of the contract, because listeners react in that order.
 * StartJournal therefore comes right before the step under test and drops the writes made by the
 * setup.
 */
#include "game/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "characters/BaseCharacterController.h"
#include "devtools/tuning/DebugPopulate.h"
#include "devtools/tuning/TweakProfile.h"
#include "engine/core/Application.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "engine/tween/EngineTweens.h"
#include "game/DiamondsManager.h"
#include "game/GameInstance.h"
#include "tests/game/FlowFixture.h"

namespace vesk::testing {
namespace {

using engine::LogLevel;
using Journal = std::vector<std::string>;

class FakeDebugPopulate : public DebugPopulate {
 public:
  int inits = 0;
  void Init() override { ++inits; }
};

class FakeProfile : public TweakProfile {
 public:
  int inits = 0;
  void Init() override { ++inits; }
};

class FakeCharacter : public BaseCharacterController {};

// Answers every integer draw with a fixed value and records the bounds.
class FixedRandom : public engine::Random {
 public:
  // Both bounds begin at -1, which differs from the values expected later, so a draw that never
  // happened is noticed.
  int lastMin = -1;
  int lastMax = -1;
  int32_t Range(int32_t minInclusive, int32_t maxExclusive) override {
    lastMin = minInclusive;
    lastMax = maxExclusive;
    return 424242;
  }
};

class GameManagerTest : public FlowFixture {
 protected:
  engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }
  // The state and the canvas have to be in place before the manager is added, because it wakes
  // while being added and decides then whether to enter the menu or start a level.
  GameManager& WakeInMenu() {
    data->gameState->value(GameState::Menu);
    AddCanvas();
    return AddGameManager();
  }
  // Writes only the variable; no scene is registered or loaded. That is enough for the completion
  // record, which is keyed by the scene's name.
  void SetLevelScene(const std::string& name) {
    SceneReference reference("Levels/" + name + ".scene");
    reference.sceneName = name;
    data->levelCurrentScene->value(reference);
  }
};

TEST_F(GameManagerTest, WakeSetsUpTheRunAndEntersTheMainMenu) {
  // Services takes ownership of the generator. The raw pointer is kept only to read the recorded
  // bounds after the wake.
  auto* random = new FixedRandom();
  engine::Services::Current().SetGenerator(std::unique_ptr<engine::Random>(random));
  data->targetFrameRate->value(30);
  auto* profile = engine::Object::Create<FakeProfile>();
  data->tweakProfile = profile;
  auto* debugMenu = engine::GameObject::Create("Debug", *main)->AddComponent<FakeDebugPopulate>();
  data->RegisterAction("Old", [] {});
  // Holding on to the old record also keeps its address from being reused, so the inequality
  // checked below cannot fail by coincidence.
  const std::shared_ptr<GameInstance> oldRecord = data->gameInstance;
  data->levelNumber->value(4);
  data->gameState->value(GameState::Menu);
  AddCanvas();
  StartJournal();

  GameManager& manager = AddGameManager();

  EXPECT_EQ(data->gameManager.Get(), &manager);
  EXPECT_EQ(BaseGameManager::Instance(), &manager);
  EXPECT_EQ(engine::Time::Current().TargetFrameRate(), 30);
  EXPECT_EQ(engine::EngineTweens::Current().TweenCapacity(), 500);
  EXPECT_EQ(engine::EngineTweens::Current().SequenceCapacity(), 50);
  EXPECT_NE(data->gameInstance, oldRecord);
  EXPECT_EQ(profile->inits, 1);
  EXPECT_EQ(debugMenu->inits, 1);
  EXPECT_TRUE(data->globalActions.empty());
  EXPECT_EQ(random->lastMin, 0);
  EXPECT_EQ(random->lastMax, 1000000);
  // The number drawn is stored unchanged: the generator answers 424242, and the store holds
  // 424242.
  EXPECT_EQ(Store().GetInt("ShuffleSeed"), 424242);
  // gameState was already Menu, yet the write shows up: setting a variable to its present value
  // still notifies its listeners. onGameStart comes last, once the menu is up.
  EXPECT_EQ(journal, (Journal{"gameState=Menu", "levelState=Startup", "levelDuration=0", "!onMainMenu",
                              "menuState=Main", "!onGameStart"}));

  // A second wake keeps the stored seed.
  Store().SetInt("ShuffleSeed", 7);
  // The generator would answer 424242 again, so a 7 that survives the new wake means no fresh seed
  // was stored over it.
  engine::Object::DestroyImmediate(&manager.GetGameObject());
  AddGameManager();
  EXPECT_EQ(Store().GetInt("ShuffleSeed"), 7);
}

TEST_F(GameManagerTest, WakeStartsTheLevelWithoutCanvasAndLeavesOnGameStartToTheSplash) {
  // The scene only has to exist under this name for the wake to hold back onGameStart. No canvas
  // is added, so the wake goes on to start the level and gameState moves from Loading to Playing.
  engine::SceneManager::Current().CreateScene("Splash", "Scenes/Splash.scene");
  data->gameState->value(GameState::Loading);
  StartJournal();
  AddGameManager();
  EXPECT_EQ(Raised("onGameStart"), 0);
  EXPECT_EQ(Raised("onLevelStart"), 1);
  EXPECT_EQ(data->gameState->value(), GameState::Playing);
  EXPECT_EQ(Raised("onMainMenu"), 0);
}

TEST_F(GameManagerTest, AZeroFrameRateIsRefusedAtWakeAndOnEveryChange) {
  engine::Time::Current().SetTargetFrameRate(60);
  data->targetFrameRate->value(0);
  GameManager& manager = WakeInMenu();
  EXPECT_EQ(log.Count(LogLevel::Warning, "gameData.targetFrameRate.value is not valid!"), 1);
  // The count checked above guarantees that this loop meets a matching entry; without it the loop
  // could pass without comparing anything.
  for (const engine::LogEntry& entry : log.Entries()) {
    if (entry.message == "gameData.targetFrameRate.value is not valid!") {
      EXPECT_EQ(entry.context, &manager);
    }
  }
  // The same 0 once more: the change listener runs again and warns a second time, while the engine
  // keeps its 60.
  data->targetFrameRate->value(0);
  EXPECT_EQ(log.Count(LogLevel::Warning, "gameData.targetFrameRate.value is not valid!"), 2);
  EXPECT_EQ(engine::Time::Current().TargetFrameRate(), 60);
  data->targetFrameRate->value(45);
  EXPECT_EQ(engine::Time::Current().TargetFrameRate(), 45);
}

TEST_F(GameManagerTest, SkippingTheMainMenuWaitsForTheGameToHaveStarted) {
  struct Case {
    bool skip;
    bool onStartup;
    MenuState atWake;
    MenuState later;
  };
  // With skip alone, the wake still shows Main and only the later MainMenu call goes to Game. With
  // both flags the wake itself goes to Game. The startup flag without skip has no effect.
  const Case cases[] = {{false, false, MenuState::Main, MenuState::Main},
                        {true, false, MenuState::Main, MenuState::Game},
                        {true, true, MenuState::Game, MenuState::Game},
                        {false, true, MenuState::Main, MenuState::Main}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.skip) + std::to_string(c.onStartup));
    data->skipMainMenu->value(c.skip);
    data->skipMainMenuOnStartup->value(c.onStartup);
    // A case that skipped the menu leaves gameState on Playing, so it is put back before the next
    // manager wakes.
    data->gameState->value(GameState::Menu);
    StartJournal();
    // Canvas and manager share one object, the canvas added first, so destroying the holder clears
    // both before the next case.
    engine::GameObject* holder = engine::GameObject::Create("holder", *main);
    holder->AddComponent<UICanvas>();
    GameManager* manager = holder->AddComponent<GameManager>();
    EXPECT_EQ(data->menuState->value(), c.atWake);
    StartJournal();
    manager->MainMenu();
    EXPECT_EQ(data->menuState->value(), c.later);
    if (c.later == MenuState::Game) {
      ASSERT_GE(journal.size(), 2u);
      EXPECT_EQ(journal[journal.size() - 2], "!onLevelStart") << "the level starts before the screen switches";
      EXPECT_EQ(journal.back(), "menuState=Game");
    }
    engine::Object::DestroyImmediate(holder);
  }
}

TEST_F(GameManagerTest, StartLevelResetsTheLevelAndKeepsTheCompletionRecord) {
  GameManager& manager = WakeInMenu();
  Looping(Scenes("Levels", {"A", "B", "C", "D"}));
  data->levelNumber->value(6);
  // The multiplier, winner and platform entry are leftovers of an earlier level, planted so that
  // the reset has something to clear.
  data->diamondsMultiplicator->value(4);
  data->winner = engine::GameObject::Create("someone")->AddComponent<FakeCharacter>();
  data->gameInstance->platforms[0] = nullptr;
  std::vector<std::string> completions;
  manager.OnLevelCompletion.Add([&](const std::string& name, int status) {
    completions.push_back(name + ":" + std::to_string(status));
  });

  SetLevelScene("L");
  StartJournal();
  manager.StartLevel();
  // levelState and gameState are both set before onLevelStart is raised, so its listeners see a
  // running level. levelsLoopCount follows the event, so those listeners still read its earlier
  // value. Level 6 over four looping levels gives (6 - 1) / 4 = 1.
  EXPECT_EQ(journal, (Journal{"levelDuration=0", "levelProgression=0", "diamondsLevelCount=0",
                              "diamondsMultiplicator=1", "levelState=Ongoing", "gameState=Playing", "!onLevelStart",
                              "levelsLoopCount=1"}));
  EXPECT_FALSE(data->winner.Exists());
  EXPECT_TRUE(data->gameInstance->platforms.empty());
  EXPECT_EQ(levels->loopCount, 1);
  // The fallback of -1 tells a stored 0, meaning started, from a key that was never written.
  EXPECT_EQ(Store().GetInt("L", -1), 0);
  EXPECT_EQ(completions, (std::vector<std::string>{"L:0"}));

  manager.LevelComplete(true);
  EXPECT_EQ(Store().GetString("PreviousLevelCompletion"), "L");
  SetLevelScene("M");
  manager.StartLevel();
  // The win put L under PreviousLevelCompletion; by the time M has started, L has gone from 0 to 2
  // and M has its own 0.
  EXPECT_EQ(Store().GetInt("L"), 2);
  EXPECT_EQ(Store().GetInt("M", -1), 0);
  EXPECT_EQ(completions, (std::vector<std::string>{"L:0", "L:2", "M:0"}));

  SetLevelScene("L");
  manager.StartLevel();
  EXPECT_EQ(completions.size(), 3u) << "a level won before changes nothing when started again";
  EXPECT_EQ(Store().GetInt("L"), 2);
}

TEST_F(GameManagerTest, ResultsAreTwoStepAndEndTheLevelOnce) {
  GameManager& manager = WakeInMenu();
  auto* player = engine::GameObject::Create("player")->AddComponent<FakeCharacter>();
  data->player = player;
  data->levelNumber->value(3);

  manager.StartLevel();
  StartJournal();
  // Passing true records the result and ends the level in one call. The first three writes are the
  // result; everything from levelState=Finished on is the ending.
  manager.LevelFail(true);
  EXPECT_EQ(journal, (Journal{"levelState=Ending", "diamondsMultiplicator=1", "failCount=1", "levelState=Finished",
                              "gameState=Menu", "menuState=EndFail", "!onLevelFail", "!onLevelEnd"}));
  EXPECT_EQ(data->gameInstance->consecutiveFailCount, 1);
  StartJournal();
  manager.LevelComplete(true);
  EXPECT_TRUE(journal.empty()) << "an ended level takes no further result";

  manager.StartLevel();
  StartJournal();
  // Passing false stops after the result: levelState stays on Ending and no end event is raised
  // until a second call. The level number already moves from 3 to 4 here.
  manager.LevelComplete(false);
  EXPECT_EQ(journal, (Journal{"levelState=Ending", "levelNumber=4", "winCount=1"}));
  EXPECT_EQ(data->winner.Get(), player);
  EXPECT_EQ(data->gameInstance->consecutiveFailCount, 0);
  StartJournal();
  manager.LevelFail(true);
  EXPECT_EQ(journal, (Journal{"levelState=Finished", "gameState=Menu", "menuState=EndComplete", "!onLevelComplete",
                              "!onLevelEnd"}))
      << "the second call only ends the level, won";
  EXPECT_EQ(data->failCount->value(), 1);
  // The level is Finished by now, so even another win leaves the level number at 4 and the win
  // count at 1.
  manager.LevelComplete(true);
  EXPECT_EQ(data->levelNumber->value(), 4);
  EXPECT_EQ(data->winCount->value(), 1);
}

TEST_F(GameManagerTest, AResultCalledFromAnEndListenerCountsNothingMore) {
  GameManager& manager = WakeInMenu();
  manager.StartLevel();
  int reentries = 0;
  // onLevelEnd is raised after levelState has become Finished, so the nested calls meet an ended
  // level and do nothing. If they ended it again, the event would be raised from inside its own
  // listener, and reentries would exceed 1.
  data->onLevelEnd->BindListener(VeskEvent::Callback([&] {
    ++reentries;
    manager.LevelComplete(true);
    manager.LevelFail(true);
  }));
  manager.LevelFail(true);
  EXPECT_EQ(reentries, 1);
  EXPECT_EQ(data->failCount->value(), 1);
  EXPECT_EQ(data->winCount->value(), 0);
  EXPECT_EQ(data->levelState->value(), LevelState::Finished);
  EXPECT_FALSE(data->gameInstance->isLevelWon);
}

TEST_F(GameManagerTest, TheMultiplierPaysTheLevelsDiamondsOnce) {
  GameManager& manager = WakeInMenu();
  auto* diamonds = engine::GameObject::Create("Diamonds", *main)->AddComponent<DiamondsManager>();
  struct Case {
    int multiplier;
    int overall;
    int level;
    float delay;
  };
  // The overall balance grows by level * (multiplier - 1) and the level count becomes level *
  // multiplier. With 3, 100 + 10 * 2 = 120 and 10 * 3 = 30. With 1 nothing is paid and the start
  // delay is left alone.
  const Case cases[] = {{3, 120, 30, 1.0f}, {1, 100, 10, 0.0f}, {2, 110, 20, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiplier);
    // An earlier case leaves the delay at 1, so it is cleared to show whether this payout sets it.
    diamonds->startDelay = 0.0f;
    manager.StartLevel();
    // These values must follow StartLevel, which sets the level's diamonds to 0 and the multiplier
    // to 1.
    data->diamondsOverallCount->value(100);
    data->diamondsLevelCount->value(10);
    data->diamondsMultiplicator->value(c.multiplier);
    StartJournal();
    manager.LevelComplete(true);
    EXPECT_EQ(data->diamondsOverallCount->value(), c.overall);
    EXPECT_EQ(data->diamondsLevelCount->value(), c.level);
    EXPECT_EQ(diamonds->startDelay, c.delay);
    if (c.multiplier > 1) {
      // Entries 0 to 2 are the win's levelState, levelNumber and winCount writes, so the payout
      // begins at index 3.
      ASSERT_GE(journal.size(), 5u);
      EXPECT_EQ(journal[3], "diamondsOverallCount=" + std::to_string(c.overall)) << "the balance first";
      EXPECT_EQ(journal[4], "diamondsLevelCount=" + std::to_string(c.level));
    }
  }

  // A fail resets the multiplier first; without a diamonds manager the
  // payout still happens.
  engine::Object::DestroyImmediate(&diamonds->GetGameObject());
  manager.StartLevel();
  data->diamondsOverallCount->value(100);
  data->diamondsLevelCount->value(10);
  data->diamondsMultiplicator->value(4);
  manager.LevelFail(true);
  EXPECT_EQ(data->diamondsOverallCount->value(), 100);
  manager.failResetDiamondMultiplicator = false;
  manager.StartLevel();
  data->diamondsLevelCount->value(10);
  data->diamondsMultiplicator->value(4);
  manager.LevelFail(true);
  // StartLevel does not touch the overall balance, so it is still 100 here: 100 + 10 * (4 - 1) =
  // 130.
  EXPECT_EQ(data->diamondsOverallCount->value(), 130);
  EXPECT_EQ(data->diamondsLevelCount->value(), 40);
  // Only the payout with the multiplier still at 4 looks for a diamonds manager; the fail that
  // went back to 1 adds no warning.
  EXPECT_EQ(log.Count(LogLevel::Warning, "There are no DiamondsManager"), 1);
}

TEST_F(GameManagerTest, RetryReturnsToTheLevelPlayedAndSkipMovesOn) {
  GameManager& manager = WakeInMenu();
  data->levelNumber->value(5);
  manager.StartLevel();
  manager.LevelComplete(true);
  EXPECT_EQ(data->levelNumber->value(), 6);
  StartJournal();
  // The win moved the number from 5 to 6, so a retry steps back by one to reach the level just
  // played, and does so before the menu opens.
  manager.RetryLevel();
  EXPECT_EQ(journal.front(), "levelNumber=5");
  EXPECT_EQ(journal[1], "gameState=Menu") << "then the main menu";
  EXPECT_EQ(Raised("onMainMenu"), 1);

  Store().SetString("PreviousLevelCompletion", "Old");
  data->gameInstance->consecutiveFailCount = 3;
  data->levelCurrentScene->value(SceneReference("Levels/Nameless.scene"));
  manager.SkipLevel();
  EXPECT_EQ(Store().GetString("PreviousLevelCompletion"), "Old") << "a scene without a name is not recorded";
  // The number still moves from 5 to 6, so the missing name affects only the record.
  EXPECT_EQ(data->levelNumber->value(), 6);
  EXPECT_EQ(data->gameInstance->consecutiveFailCount, 0);
  SetLevelScene("S");
  StartJournal();
  manager.SkipLevel();
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal[0], "levelNumber=7");
  EXPECT_EQ(journal[1], "gameState=Menu") << "then the main menu";
  EXPECT_EQ(Store().GetString("PreviousLevelCompletion"), "S");
  EXPECT_EQ(data->levelNumber->value(), 7);
  // The single win is the one from the start of the test; neither skip counts as a win or a fail.
  EXPECT_EQ(data->winCount->value(), 1);
  EXPECT_EQ(data->failCount->value(), 0);
}

TEST_F(GameManagerTest, ReloadAsksTheLevelManagerAndStartsTheLevelAtOnce) {
  GameManager& manager = WakeInMenu();
  StartJournal();
  // With no level manager to ask, the reload leaves a warning and still starts the level.
  manager.ReloadLevel();
  EXPECT_EQ(log.Count(LogLevel::Warning, "There are no LevelManager"), 1);
  EXPECT_EQ(Raised("onLevelStart"), 1);

  Looping(Scenes("Levels", {"A"}));
  AddLevelManager();
  // The level manager starts loading A by itself, so that load has to finish first; otherwise its
  // events would mix with those of the reload.
  SettleLoads();
  ASSERT_TRUE(Loaded("Levels/A.scene"));
  StartJournal();
  manager.ReloadLevel();
  EXPECT_TRUE(data->isLoadingLevel->value()) << "the reload is under way";
  EXPECT_EQ(Raised("onLevelStart"), 1);
  const auto loading = std::find(journal.begin(), journal.end(), "isLoadingLevel=True");
  const auto started = std::find(journal.begin(), journal.end(), "!onLevelStart");
  // If the loading write were missing, the first iterator would be end() and the comparison would
  // fail, so this line also proves the write happened.
  EXPECT_LT(loading, started) << "the reload is asked for first, the level starts while the scene reloads";
  EXPECT_EQ(Raised("onLevelLoaded"), 0);
  SettleLoads();
  EXPECT_EQ(Raised("onLevelLoaded"), 1);
}

TEST_F(GameManagerTest, TheLoopCountFollowsTheLevelNumber) {
  GameManager& manager = WakeInMenu();
  struct Case {
    int looping;
    int levelNumber;
    int loopCount;
  };
  // The counts match (levelNumber - 1) / looping in C++ integer division, which truncates toward
  // zero: 9 over 4 gives 8 / 4 = 2, 0 over 3 gives -1 / 3 = 0, and -5 over 3 gives -6 / 3 = -2.
  const Case cases[] = {{4, 1, 0}, {4, 4, 0}, {4, 5, 1}, {4, 9, 2}, {3, 0, 0}, {3, -5, -2}};
  for (const Case& c : cases) {
    // The scene is never registered or loaded; only the length of the list matters here.
    Looping(std::vector<SceneReference>(static_cast<std::size_t>(c.looping), Ref("Levels/X.scene")));
    data->levelNumber->value(c.levelNumber);
    manager.SetLoopCount();
    EXPECT_EQ(levels->loopCount, c.loopCount) << c.levelNumber;
    EXPECT_EQ(data->levelsLoopCount->value(), c.loopCount);
  }
  Looping({});
  data->levelNumber->value(40);
  manager.SetLoopCount();
  // The -2 is left over from the last case of the table.
  EXPECT_EQ(levels->loopCount, -2) << "an empty looping list changes nothing";
  data->levels = nullptr;
  manager.SetLoopCount();
  EXPECT_EQ(data->levelsLoopCount->value(), -2);
}

TEST_F(GameManagerTest, ResetDataErasesTheStoreAndReturnsEveryVariableToItsDefault) {
  GameManager& manager = WakeInMenu();
  ASSERT_TRUE(Store().HasKey("ShuffleSeed"));
  data->winCount->value(9);
  data->levelNumber->value(12);
  // Makes sure the state differs from its default beforehand, as the check for Playing would
  // otherwise prove nothing.
  ASSERT_EQ(data->gameState->value(), GameState::Menu);
  StartJournal();
  manager.ResetData();
  EXPECT_FALSE(Store().HasKey("ShuffleSeed"));
  EXPECT_FALSE(Store().HasKey("PreviousLevelCompletion"));
  EXPECT_EQ(data->winCount->value(), 0);
  EXPECT_EQ(data->levelNumber->value(), 1);
  // The fixture gives gameState no initial value, so its default is the value-initialized
  // GameState, which is Playing.
  EXPECT_EQ(data->gameState->value(), GameState::Playing) << "the state variables return to their defaults too";
  EXPECT_EQ(Raised("onLevelStart"), 0) << "events are not raised";
  ASSERT_GE(journal.size(), 2u);
  // onResetData is raised after the defaults are back, so its listeners read reset values; the
  // menu switches only after that.
  EXPECT_EQ(journal[journal.size() - 2], "!onResetData");
  EXPECT_EQ(journal.back(), "menuState=Main");
  EXPECT_NE(std::find(journal.begin(), journal.end(), "winCount=0"), journal.end()) << "listeners see the default";
}

TEST_F(GameManagerTest, PlayTimeCountsUnscaledFramesWhilePlaying) {
  GameManager& manager = WakeInMenu();
  engine::Time::Current().SetTimeScale(0.25);
  Step(2, 0.05);
  EXPECT_FLOAT_EQ(data->levelDuration->value(), 0.0f) << "not while in the menu";
  manager.StartLevel();
  Step(4, 0.05);
  // Four frames of 0.05 s give 0.2 s even though the time scale is 0.25; scaled time would give
  // 0.05 s.
  EXPECT_NEAR(data->levelDuration->value(), 0.2f, 1e-5f);
  Step(1, 0.2);
  EXPECT_NEAR(data->levelDuration->value(), 0.4f, 1e-5f) << "on a device every frame counts";
  engine::Application::Current().SetEditor(true);
  Step(1, 0.2);
  // In the editor the 0.2 s frame is dropped whole rather than shortened, so the total stays at
  // 0.4. The 0.05 s frame after it counts again and gives 0.45.
  EXPECT_NEAR(data->levelDuration->value(), 0.4f, 1e-5f) << "the editor skips long frames";
  Step(1, 0.05);
  EXPECT_NEAR(data->levelDuration->value(), 0.45f, 1e-5f);
}

TEST_F(GameManagerTest, StartMakesTheMainSceneActiveAndDestructionDropsTheRecord) {
  engine::Scene& other = engine::SceneManager::Current().CreateScene("Other", "Scenes/Other.scene");
  engine::SceneManager::Current().SetActiveScene(other);
  GameManager& manager = WakeInMenu();
  Step();
  EXPECT_EQ(&engine::SceneManager::Current().ActiveScene(), main);

  const std::shared_ptr<GameInstance> record = data->gameInstance;
  // Registered after the wake, which clears the actions itself, so the empty list below must come
  // from the destruction.
  data->RegisterAction("Win", [] {});
  engine::Object::DestroyImmediate(&manager.GetGameObject());
  EXPECT_NE(data->gameInstance, record);
  EXPECT_TRUE(data->globalActions.empty());
}

}  // namespace
}  // namespace vesk::testing
