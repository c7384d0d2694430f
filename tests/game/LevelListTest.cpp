/*
 * Covers the level list as designer data, as the list the game data points to, and as the owner of
 * a level scene already open in the editor. The tests build on the flow fixture, whose own list is
 * active at first, so each switch to another list shows up in data->levels. The last test brings
 * in a real LevelManager, whose wake does the adopting.
 */
#include "game/LevelList.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/GameData.h"
#include "tests/game/FlowFixture.h"
#include "variables/VeskAssets.h"

namespace vesk::testing {
namespace {

using engine::LogLevel;

class LevelListAsset : public FlowFixture {};

TEST_F(LevelListAsset, DesignerDataFillsTheListsAndTheGameDataPointsToIt) {
  // The loader creates objects by the name in "class", so both types are registered before any
  // text is loaded.
  VeskAssets::RegisterClass<LevelList>("LevelList");
  VeskAssets::RegisterClass<GameData>("GameData");
  auto* list = dynamic_cast<LevelList*>(VeskAssets::LoadFromText("Designed", R"({
    "class": "LevelList",
    "mainScene": {"scenePath": "Scenes/Main.scene", "sceneName": "Main"},
    "loopingLevels": [{"scenePath": "Levels/A.scene", "sceneName": "A"}, {"scenePath": "Levels/B.scene"}],
    "shuffle": true,
    "zoningLevelsCount": 3
  })"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
  ASSERT_EQ(list->loopingLevels.size(), 2u);
  EXPECT_EQ(list->loopingLevels[0].SceneName(), "A");
  // This entry has no sceneName in the text; its path alone is enough to fill the reference.
  EXPECT_EQ(list->loopingLevels[1].ScenePath(), "Levels/B.scene");
  EXPECT_TRUE(list->shuffle);
  EXPECT_TRUE(list->automaticEnvironmentLoading) << "defaults stay where the data is silent";
  EXPECT_EQ(list->zoningLevelsCount, 3);

  auto* designed = dynamic_cast<GameData*>(
      VeskAssets::LoadFromText("OtherData", R"({"class": "GameData", "levels": {"asset": "Designed"}})"));
  ASSERT_NE(designed, nullptr);
  EXPECT_EQ(designed->levels.Get(), list);
}

TEST_F(LevelListAsset, ActivateMakesTheListTheGameDatasActiveOne) {
  auto* other = engine::Object::Create<LevelList>("Other");
  ASSERT_EQ(data->levels.Get(), levels);
  other->Activate();
  EXPECT_EQ(data->levels.Get(), other);
  // The fixture's data pointer must not be used from here on, since the object behind it is gone.
  engine::Object::DestroyImmediate(data);
  auto* orphan = engine::Object::Create<LevelList>("Orphan");
  orphan->Activate();
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0) << "without a game data nothing happens";
}

// In the editor an open level scene is adopted: its list becomes active,
// its number is taken, and the start hook reports it as loaded.
TEST_F(LevelListAsset, TheEditorAdoptsAnOpenLevelOfAnotherList) {
  // The editor flag and the open scene both have to be in place before the level manager is added,
  // because the adoption happens as it wakes.
  engine::Application::Current().SetEditor(true);
  const std::vector<SceneReference> scenes = Scenes("Levels", {"A", "B", "C"});
  auto* other = engine::Object::Create<LevelList>("Other");
  other->mainScene = levels->mainScene;
  other->onboardingLevels = {scenes[0]};
  other->loopingLevels = {scenes[1], scenes[2]};
  other->_initialLoopingLevels = other->loopingLevels;
  engine::SceneLoader::Current().LoadSceneNow("Levels/C.scene");
  // Started before the wake, so the single onLevelLoaded counted below covers the wake and the
  // first frame together.
  StartJournal();
  LevelManager& manager = AddLevelManager();
  EXPECT_EQ(data->levels.Get(), other);
  EXPECT_EQ(manager.currentScene.ScenePath(), "Levels/C.scene");
  // Onboarding levels count first: A is 1, then the looping B and C are 2 and 3.
  EXPECT_EQ(data->levelNumber->value(), 3);
  EXPECT_EQ(data->levelCurrentScene->value().SceneName(), "C");
  EXPECT_FALSE(data->isLoadingLevel->value()) << "nothing else loads";
  Step();
  EXPECT_EQ(Raised("onLevelLoaded"), 1);
  engine::Scene* open = engine::SceneManager::Current().FindSceneByPath("Levels/C.scene");
  ASSERT_NE(open, nullptr);
  EXPECT_FALSE(manager.IsLevelFromOtherList(*open)) << "its list is the active one now";
}

}  // namespace
}  // namespace vesk::testing
