/*
 * Drives a LevelManager through start-up, numbered, forced, direct and failing load requests, then
 * checks which scenes end up loaded and what is reported. Tests fill the level lists first and add
 * the manager afterwards, because adding it already starts a load; SettleLoads then runs frames
 * until that load has ended. Results are read from the shared data variables, the set of loaded
 * scenes, the log and the journal of events. StartJournal begins a new count, so events of the
 * start-up load don't leak into a later check.
 */
#include "game/LevelManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/services/SceneLoader.h"
#include "engine/services/SettingsStore.h"
#include "framework/VeskExtensions.h"
#include "tests/game/FlowFixture.h"

namespace vesk::testing {
namespace {

using engine::LogLevel;

class LevelManagerTest : public FlowFixture {
 protected:
  // Onboarding names count from 1 and looping names from 0, so an expected path shows at once
  // which list and which index a level number was mapped to.
  LevelManagerTest() {
    onboarding = Scenes("Onboarding", {"O1", "O2", "O3"});
    looping = Scenes("Levels", {"L0", "L1", "L2", "L3"});
    environments = Scenes("Environments", {"E0", "E1", "E2"});
  }

  // Loads the level for `number` and steps until it has loaded.
  std::string LoadNumber(LevelManager& manager, int number) {
    // The stored level number and the argument are kept equal, as they would be in play; tests
    // that call LoadLevel directly have to set the stored one themselves when it matters.
    data->levelNumber->value(number);
    manager.LoadLevel(number, nullptr, 0.0f);
    // LoadLevel returns before the scene is in, so the current scene is read only after the load
    // has run its course.
    SettleLoads();
    return data->levelCurrentScene->value().ScenePath();
  }
  // Reduces references to their paths, so two lists can be compared with EXPECT_EQ and a failure
  // prints readable names.
  std::vector<std::string> Paths(const std::vector<SceneReference>& list) {
    std::vector<std::string> paths;
    for (const SceneReference& entry : list) paths.push_back(entry.ScenePath());
    return paths;
  }

  std::vector<SceneReference> onboarding;
  std::vector<SceneReference> looping;
  std::vector<SceneReference> environments;
};

// With 3 onboarding levels, numbers 1 to 3 index that list directly and later ones wrap around the
// 4 looping levels: 7 gives (7 - 3 - 1) % 4 = 3, so L3, and 8 gives 4 % 4 = 0, so L0 again.
// Without onboarding levels, 6 gives (6 - 1) % 4 = 1, so L1.
TEST_F(LevelManagerTest, LevelNumbersPickOnboardingLevelsThenCycleTheLoopingOnes) {
  struct Case {
    int onboardingCount;
    int number;
    std::string path;
  };
  const Case cases[] = {{3, 1, "Onboarding/O1.scene"}, {3, 3, "Onboarding/O3.scene"}, {3, 4, "Levels/L0.scene"},
                        {3, 7, "Levels/L3.scene"},     {3, 8, "Levels/L0.scene"},     {3, 9, "Levels/L1.scene"},
                        {0, 6, "Levels/L1.scene"},     {0, 4, "Levels/L3.scene"}};
  Looping(looping);
  LevelManager& manager = AddLevelManager();
  SettleLoads();
  for (const Case& c : cases) {
    // The list is cut to the case's length while the manager is already awake, so a list
    // remembered from wake-up would fail the last two cases.
    levels->onboardingLevels.assign(onboarding.begin(), onboarding.begin() + c.onboardingCount);
    EXPECT_EQ(LoadNumber(manager, c.number), c.path) << c.onboardingCount << " onboarding, level " << c.number;
    EXPECT_TRUE(Loaded(c.path));
    EXPECT_EQ(data->levelCurrentScene->value().SceneName(), engine::SceneLoader::NameOfPath(c.path))
        << "the list's own entry is recorded";
  }
  // Eight loads in a row must leave a single level behind; a higher count would mean that an
  // earlier level was not unloaded.
  EXPECT_EQ(engine::SceneManager::Current().LoadedSceneCount(), 2u) << "the main scene and one level";
}

// Without the override a zone is five levels long, so level 6 gives (6 - 1) / 5 = 1, E1, and level
// 16 gives 3, which wraps to E0 among three environments. With the override the length is
// zoningLevelsCount, here 2: level 3 gives 2 / 2 = 1, E1, and level 7 gives 3, E0 again.
TEST_F(LevelManagerTest, EnvironmentsChangeEveryZoneAndStayLoadedWithinOne) {
  struct Case {
    bool overrideZoning;
    int number;
    std::string path;
  };
  const Case cases[] = {{false, 1, "Environments/E0.scene"}, {false, 5, "Environments/E0.scene"},
                        {false, 6, "Environments/E1.scene"}, {false, 11, "Environments/E2.scene"},
                        {false, 16, "Environments/E0.scene"}, {true, 3, "Environments/E1.scene"},
                        {true, 7, "Environments/E0.scene"}};
  Looping(looping);
  levels->environmentScenes = environments;
  levels->zoningLevelsCount = 2;
  LevelManager& manager = AddLevelManager();
  SettleLoads();
  for (const Case& c : cases) {
    levels->overrideZoningLevelsCount = c.overrideZoning;
    LoadNumber(manager, c.number);
    EXPECT_EQ(data->environmentCurrentScene->value().ScenePath(), c.path) << "level " << c.number;
    EXPECT_TRUE(Loaded(c.path));
    // Loaded yields a bool, so the sum counts how many of the three environments are present at
    // once.
    int environmentsLoaded = 0;
    for (const SceneReference& environment : environments) environmentsLoaded += Loaded(environment.ScenePath());
    EXPECT_EQ(environmentsLoaded, 1) << "the old zone's environment is unloaded";
  }
}

// Covers both kinds of load: level 2 stays in the first zone and needs only a level scene, while
// level 6 opens the second zone and needs two scenes, both of which must be done before the
// settling wait can run out.
TEST_F(LevelManagerTest, ANewZoneLoadsBothScenesAndReportsAfterBothPlusASettlingWait) {
  Looping(looping);
  levels->environmentScenes = environments;
  LevelManager& manager = AddLevelManager();
  SettleLoads();
  data->levelNumber->value(2);
  StartJournal();
  manager.LoadLevel(2, nullptr, 0.0f);
  ASSERT_EQ(manager.currentEnvironmentLoading, nullptr) << "the zone's environment is loaded already";
  Step(4);
  EXPECT_EQ(Raised("onLevelLoaded"), 0);
  SettleLoads();
  EXPECT_EQ(Raised("onLevelLoaded"), 1);

  data->levelNumber->value(6);
  manager.LoadLevel(6, nullptr, 0.0f);
  // Even with a delay of zero the two load operations are looked for only after one frame.
  Step(1);
  ASSERT_NE(manager.currentEnvironmentLoading, nullptr);
  ASSERT_NE(manager.currentLevelLoading, nullptr);
  StartJournal();
  int frames = 0;
  // Waits for the slower of the two loads, and the frame limit turns a load that hangs into a
  // failure instead of an endless loop.
  while (!manager.currentLevelLoading->IsDone() || !manager.currentEnvironmentLoading->IsDone()) {
    Step(1, 0.02);
    ASSERT_LT(++frames, 50);
  }
  EXPECT_FALSE(Loaded("Environments/E0.scene"));
  // Four frames of 0.02 s make 0.08 s, still short of the 0.1 s wait; the two frames after them
  // bring it to 0.12 s.
  Step(4, 0.02);
  EXPECT_EQ(Raised("onLevelLoaded"), 0) << "0.1 s pass before the load is reported";
  Step(2, 0.02);
  EXPECT_EQ(Raised("onLevelLoaded"), 1);
}

// The order of the looping levels depends on the seed and the loop count alone, so jumping back
// from level 9 to level 6 must bring the order of loop 1 back, and a jump to level 20001 must work
// without playing the loops between.
TEST_F(LevelManagerTest, TheLoopingLevelsAreShuffledPerLoopCountFromTheStoredSeed) {
  engine::SettingsStore::Current().SetInt("ShuffleSeed", 999999);
  Looping(looping);
  levels->shuffle = true;
  AddCanvas();
  AddGameManager();
  LevelManager& manager = AddLevelManager();
  SettleLoads();
  const std::vector<std::string> designers = Paths(looping);
  // Builds the expected order from the designers' list, not from the previous shuffle. The product
  // is taken unsigned because it can pass 32 bits, where signed overflow would be undefined: for
  // loop count 5000, 999999 * 5001 = 5000994999 wraps to 706027703.
  auto orderOf = [&](std::int32_t loopCount) {
    std::vector<SceneReference> expected = looping;
    const auto seed = static_cast<std::int32_t>(999999u * static_cast<std::uint32_t>(loopCount + 1));
    VeskExtensions::Shuffle(expected, looping, seed);
    return Paths(expected);
  };
  struct Case {
    int number;
    int loopCount;
  };
  // The loop count is (number - 1) / 4: levels 1 to 4 are loop 0, 5 to 8 are loop 1, and 20001
  // gives 20000 / 4 = 5000.
  const Case cases[] = {{1, 0}, {4, 0}, {5, 1}, {8, 1}, {9, 2}, {6, 1}, {20001, 5000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const std::string path = LoadNumber(manager, c.number);
    EXPECT_EQ(data->levelsLoopCount->value(), c.loopCount);
    // Loop 0 keeps the designers' order as long as shuffleFirstLoop is off.
    const std::vector<std::string> expected = c.loopCount == 0 ? designers : orderOf(c.loopCount);
    EXPECT_EQ(Paths(levels->loopingLevels), expected);
    EXPECT_EQ(path, expected[static_cast<std::size_t>((c.number - 1) % 4)]);
  }
  // If loops 1 and 2 happened to shuffle alike, an order left over from the wrong loop would pass
  // the table unnoticed.
  EXPECT_NE(orderOf(1), orderOf(2)) << "the table needs orders that differ";

  levels->shuffleFirstLoop = true;
  LoadNumber(manager, 2);
  EXPECT_EQ(Paths(levels->loopingLevels), orderOf(0)) << "with shuffleFirstLoop loop 0 is shuffled too";

  // The shuffle is written into the shared levels asset itself, so the order has to be put back
  // when the manager goes away.
  engine::Object::DestroyImmediate(&manager.GetGameObject());
  EXPECT_EQ(Paths(levels->loopingLevels), designers) << "the designers' order goes back into the asset";
}

// The loop count uses the whole level number while the index leaves the onboarding levels out.
// Level 4 has loop count 3 / 4 = 0 and index 0; level 5 has loop count 4 / 4 = 1 but index (5 - 3
// - 1) % 4 = 1, so the reshuffled list is entered at its second entry.
TEST_F(LevelManagerTest, WithOnboardingLevelsTheNewOrderStartsPartWayThroughAPass) {
  engine::SettingsStore::Current().SetInt("ShuffleSeed", 31337);
  levels->onboardingLevels = onboarding;
  Looping(looping);
  levels->shuffle = true;
  AddCanvas();
  AddGameManager();
  LevelManager& manager = AddLevelManager();
  SettleLoads();
  LoadNumber(manager, 4);
  EXPECT_EQ(Paths(levels->loopingLevels), Paths(looping));
  LoadNumber(manager, 5);
  std::vector<SceneReference> expected = looping;
  // Loop count 1 multiplies the stored seed by 1 + 1, the same rule as in the shuffle test above.
  VeskExtensions::Shuffle(expected, looping, 31337 * 2);
  EXPECT_EQ(Paths(levels->loopingLevels), Paths(expected)) << "level 5 already has loop count 1";
  EXPECT_EQ(data->levelCurrentScene->value().ScenePath(), expected[1].ScenePath());
}

// The first request holds the gate until its load has been reported; what arrives meanwhile is
// dropped, not queued, and its callback does not run.
TEST_F(LevelManagerTest, ARequestWhileLoadingIsIgnoredAndCallbacksRunBeforeTheReport) {
  Looping(looping);
  LevelManager& manager = AddLevelManager();
  SettleLoads();
  StartJournal();
  manager.LoadLevel(2, [&] { journal.push_back("first callback"); }, 0.0f);
  manager.LoadLevel(3, [&] { journal.push_back("second callback"); }, 0.0f);
  manager.ReloadLevel([&] { journal.push_back("reload callback"); }, 0.0f);
  manager.LoadLevel(std::optional<SceneReference>(), nullptr, 0.0f);
  const std::size_t lines = log.Entries().size();
  SettleLoads();
  EXPECT_EQ(log.Entries().size(), lines) << "refused without a message";
  EXPECT_EQ(data->levelCurrentScene->value().ScenePath(), "Levels/L1.scene");
  // Guards the indices below, since size() - 3 is unsigned and would wrap to a huge value on a
  // shorter journal.
  ASSERT_GE(journal.size(), 3u);
  // The last three entries fix the order at the end of a load: callback, then the loading flag
  // cleared, then the event, so listeners of the event already see the gate open.
  EXPECT_EQ(journal[journal.size() - 3], "first callback");
  EXPECT_EQ(journal[journal.size() - 2], "isLoadingLevel=False");
  EXPECT_EQ(journal.back(), "!onLevelLoaded");
  EXPECT_EQ(Raised("onLevelLoaded"), 1);
}

// Runs start-up with the two components added in either order. Both managers take part in
// start-up, yet the level must load once, the menu must be announced once and the loading view
// must show and hide once.
TEST_F(LevelManagerTest, StartUpLoadsOneLevelWhicheverManagerWakesFirst) {
  for (const bool levelManagerFirst : {false, true}) {
    SCOPED_TRACE(levelManagerFirst);
    Looping(looping);
    data->gameState->value(GameState::Menu);
    data->levelNumber->value(2);
    AddCanvas();
    FakeView& loading = AddLoadingView();
    StartJournal();
    engine::GameObject* gameObject = engine::GameObject::Create("Managers", *main);
    // Components added to an inactive object do not wake, so both wake together at SetActive(true)
    // with all their neighbours in place.
    gameObject->SetActive(false);
    if (levelManagerFirst) gameObject->AddComponent<LevelManager>();
    gameObject->AddComponent<GameManager>();
    if (!levelManagerFirst) gameObject->AddComponent<LevelManager>();
    gameObject->SetActive(true);
    for (int i = 0; i < 120; ++i) Step();
    EXPECT_EQ(Raised("onLevelLoaded"), 1);
    EXPECT_EQ(Raised("onMainMenu"), 1);
    EXPECT_EQ(loading.shows, 1);
    EXPECT_EQ(loading.hides, 1);
    EXPECT_TRUE(Loaded("Levels/L1.scene"));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    engine::Object::DestroyImmediate(gameObject);
    // Without this unload, L1 left over from the first pass would satisfy the Loaded check of the
    // second. The unload is asynchronous, hence the frames after it.
    engine::SceneLoader::Current().UnloadSceneAsync("Levels/L1.scene");
    Step(2);
  }
}

// At a time scale of 0.25 a wait counted in game time lasts four times as long, which lets the
// frame counts tell the two clocks apart.
TEST_F(LevelManagerTest, TheMenusDelayAndTheSettlingWaitRunOnRealTime) {
  Looping(looping);
  LevelManager& manager = AddLevelManager();
  SettleLoads();
  engine::Time::Current().SetTimeScale(0.25);
  data->levelNumber->value(2);
  StartJournal();
  data->onMainMenu->Dispatch();
  EXPECT_TRUE(data->isLoadingLevel->value()) << "the gate closes at the request";
  // Nine frames of 0.05 s are 0.45 s, just under the 0.5 s delay; the loop below allows up to 0.2
  // s more, which is far from the 2 s that game time would need.
  Step(9, 0.05);
  EXPECT_TRUE(Loaded("Levels/L0.scene")) << "the old level stays until 0.5 s of real time have passed";
  EXPECT_EQ(manager.currentLevelLoading, nullptr);
  for (int i = 0; i < 4 && !manager.currentLevelLoading; ++i) Step(1, 0.05);
  ASSERT_NE(manager.currentLevelLoading, nullptr) << "well before 0.5 s of game time";
  EXPECT_FALSE(Loaded("Levels/L0.scene"));
  while (!manager.currentLevelLoading->IsDone()) Step(1, 0.05);
  // One frame is 0.05 s of the 0.1 s wait, so nothing is reported yet; two more make 0.15 s. In
  // game time the three frames would amount to only 0.0375 s.
  Step(1, 0.05);
  EXPECT_EQ(Raised("onLevelLoaded"), 0);
  Step(2, 0.05);
  EXPECT_EQ(Raised("onLevelLoaded"), 1) << "0.1 s of real time, not 0.4 s of game time";
  EXPECT_TRUE(Loaded("Levels/L1.scene"));
}

TEST_F(LevelManagerTest, TheOldLevelStaysUntilTheRemoteValuesHaveLoaded) {
  Looping(looping);
  LevelManager& manager = AddLevelManager();
  SettleLoads();
  FakeView& loading = AddLoadingView();
  // Set only after the first level has settled, so there is an old level to keep. The request is
  // accepted and the loading view shows at once, but unloading and loading both wait for the flag
  // to clear.
  data->isLoadingRemoteVariables->value(true);
  manager.LoadLevel(2, nullptr, 0.0f);
  EXPECT_EQ(loading.shows, 1);
  Step(30);
  EXPECT_TRUE(Loaded("Levels/L0.scene"));
  EXPECT_EQ(manager.currentLevelLoading, nullptr);
  data->isLoadingRemoteVariables->value(false);
  SettleLoads();
  EXPECT_FALSE(Loaded("Levels/L0.scene"));
  EXPECT_TRUE(Loaded("Levels/L1.scene"));
  EXPECT_EQ(loading.hides, 1);
}

// Numbers 1, 3 and 9 would otherwise give L0, L2 and L0, and the forced scene is in neither level
// list.
TEST_F(LevelManagerTest, AForcedLevelReplacesEveryChoice) {
  Looping(looping);
  const std::vector<SceneReference> forced = Scenes("Levels", {"Forced"});
  levels->forcedLevel = forced[0];
  LevelManager& manager = AddLevelManager();
  SettleLoads();
  for (const int number : {1, 3, 9}) {
    EXPECT_EQ(LoadNumber(manager, number), "Levels/Forced.scene");
    EXPECT_EQ(data->levelCurrentScene->value().SceneName(), "Forced");
  }
}

// The requests fail before any frame runs, so everything is checked straight after the call. A
// failed level request still ends with the report and an open gate, whereas a failed environment
// request reports nothing.
TEST_F(LevelManagerTest, FailedRequestsLogTheirTextAndEndLikeALoad) {
  struct Case {
    const char* what;
    std::function<void(LevelManager&)> request;
    LogLevel level;
    std::string text;
    int reports;
  };
  const std::vector<Case> cases = {
      {"number 0", [](LevelManager& m) { m.LoadLevel(0, nullptr, 0.0f); }, LogLevel::Error,
       "LevelManager - Level number is negative or zero: 0", 1},
      {"past onboarding", [](LevelManager& m) { m.LoadLevel(4, nullptr, 0.0f); }, LogLevel::Warning,
       "LevelManager - Levels list is empty", 1},
      {"empty entry", [](LevelManager& m) { m.LoadLevel(2, nullptr, 0.0f); }, LogLevel::Error,
       "LevelManager - SceneReference is empty with levelNumber: 2", 1},
      {"no reference", [](LevelManager& m) { m.LoadLevel(std::optional<SceneReference>(), nullptr, 0.0f); },
       LogLevel::Error, "LevelManager - SceneReference is empty", 1},
      {"nothing to reload", [](LevelManager& m) { m.ReloadLevel(nullptr, 0.0f); }, LogLevel::Error,
       "LevelManager - Scene name is invalid: ", 1},
      {"no environment", [](LevelManager& m) { m.LoadEnvironment(std::nullopt, nullptr, 0.0f); }, LogLevel::Error,
       "LevelManager - SceneReference is empty", 0},
  };
  // The empty second entry serves the case of level 2, and the looping list is left empty so that
  // level 4, past the three onboarding entries, finds nothing to choose from.
  levels->onboardingLevels = {onboarding[0], SceneReference(), onboarding[2]};
  // Makes the start-up load fail too, so no scene is current and the reload case has nothing to
  // work with.
  data->levelNumber->value(0);
  LevelManager& manager = AddLevelManager();
  ASSERT_EQ(log.Count(LogLevel::Error, "LevelManager - Level number is negative or zero: 0"), 1) << "at wake";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Two cases share the same text, so the log must start empty for the count of 1 to hold.
    log.Clear();
    StartJournal();
    c.request(manager);
    EXPECT_EQ(log.Count(c.level, c.text), 1);
    EXPECT_EQ(log.Entries().front().context, &manager);
    EXPECT_EQ(Raised("onLevelLoaded"), c.reports);
    // A gate left closed would make the manager ignore the request of the next case.
    EXPECT_FALSE(data->isLoadingLevel->value());
  }
}

TEST_F(LevelManagerTest, UnlistedScenesLoadWithANoticeAndAnInvalidEnvironmentIsSkipped) {
  Looping(looping);
  // The first zone's environment is the empty entry, so start-up logs an error for it and goes on
  // with the level alone.
  levels->environmentScenes = {SceneReference(), environments[1]};
  LevelManager& manager = AddLevelManager();
  StartJournal();
  SettleLoads();
  EXPECT_EQ(log.Count(LogLevel::Error, "LevelManager - Scene name is invalid: "), 1);
  EXPECT_EQ(Raised("onLevelLoaded"), 1) << "the level load reports once, when it has ended";
  EXPECT_TRUE(Loaded("Levels/L0.scene"));

  // These scenes exist but are in none of the lists; such a request replaces the current level
  // like a listed one and only adds a notice.
  const std::vector<SceneReference> extra = Scenes("Extra", {"Bonus"});
  manager.LoadLevel(std::optional<SceneReference>(extra[0]), nullptr, 0.0f);
  SettleLoads();
  EXPECT_EQ(log.Count(LogLevel::Info, "LevelManager - Level not found but the scene is loaded: Extra/Bonus.scene"), 1);
  EXPECT_TRUE(Loaded("Extra/Bonus.scene"));
  EXPECT_FALSE(Loaded("Levels/L0.scene"));

  manager.LoadEnvironment(std::optional<SceneReference>(extra[0]), nullptr, 0.0f);
  EXPECT_EQ(log.Count(LogLevel::Info, "LevelManager - Environment not found but the scene is loaded: Extra/Bonus.scene"),
            1);
}

TEST_F(LevelManagerTest, PreviousAndNextLevelStayAtOneOrMoreAndPassTheirCallback) {
  Looping(looping);
  LevelManager& manager = AddLevelManager();
  SettleLoads();
  int calls = 0;
  // At level 1 there is no earlier level, so the number stays 1, L0 is the level again and the
  // callback still runs.
  manager.PreviousLevel([&] { ++calls; });
  SettleLoads();
  EXPECT_EQ(data->levelNumber->value(), 1);
  EXPECT_EQ(data->levelCurrentScene->value().ScenePath(), "Levels/L0.scene");
  manager.NextLevel([&] { ++calls; });
  SettleLoads();
  EXPECT_EQ(data->levelNumber->value(), 2);
  EXPECT_EQ(data->levelCurrentScene->value().ScenePath(), "Levels/L1.scene");
  EXPECT_EQ(calls, 2);

  engine::Scene* level = engine::SceneManager::Current().FindSceneByPath("Levels/L1.scene");
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(manager.IsLevelScene(*level));
  EXPECT_FALSE(manager.IsLevelScene(*main));
  // Without onboarding levels the number is the list index plus one, so L1 is level 2; a scene
  // that is not a level gives -1.
  EXPECT_EQ(manager.GetLevelNumber(*level), 2);
  EXPECT_EQ(manager.GetLevelNumber(*main), -1);
  EXPECT_EQ(manager.GetSceneReference(*main)->ScenePath(), "Scenes/Main.scene");
  manager.UnloadAllLevels();
  Step(2);
  EXPECT_FALSE(Loaded("Levels/L1.scene"));
}

}  // namespace
}  // namespace vesk::testing
