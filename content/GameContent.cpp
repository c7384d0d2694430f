/*
 * Ties scene paths to the functions that build the scenes, and puts the same paths into a level
 * list that travels with the loaded game data. Register comes first because it makes the game-data
 * class known to the asset store before LoadGameData asks for such an asset. Both sides take level
 * and environment paths from the same two helpers, so they stay in step.
 */
#include "content/GameContent.h"

#include <string>

#include "content/LevelScene.h"
#include "content/MainScene.h"
#include "content/SplashScene.h"
#include "engine/services/SceneLoader.h"
#include "game/GameData.h"
#include "game/LevelList.h"
#include "variables/VeskAssets.h"

namespace content {

namespace {

std::string LevelPath(int number) { return "Scenes/Level " + std::to_string(number) + ".scene"; }
std::string EnvironmentPath(int number) { return "Scenes/Environment " + std::to_string(number) + ".scene"; }
constexpr int kEnvironmentCount = 2;

vesk::SceneReference Reference(const std::string& path) {
  vesk::SceneReference reference(path);
  reference.sceneName = engine::SceneLoader::NameOfPath(path);
  return reference;
}

}  // namespace

void GameContent::Register() {
  vesk::VeskAssets::RegisterClass<vesk::GameData>("GameData");
  engine::SceneLoader& loader = engine::SceneLoader::Current();
  loader.Register(std::string(kBootScenePath), &SplashScene::Build);
  loader.Register(std::string(kMainScenePath), &MainScene::Build);
  for (int number = 1; number <= kLevelCount; ++number) {
    // The number is captured by value, since the stored builder must not refer to a loop variable
    // that is gone after the loop.
    loader.Register(LevelPath(number), [number](engine::Scene& scene) { LevelScene::Build(scene, number); });
  }
  for (int number = 1; number <= kEnvironmentCount; ++number) {
    loader.Register(EnvironmentPath(number),
                    [number](engine::Scene& scene) { LevelScene::BuildEnvironment(scene, number); });
  }
}

// A kept list is returned before anything is appended, so repeated calls do not add the levels
// twice.
vesk::LevelList* GameContent::Levels() {
  if (auto* kept = vesk::VeskAssets::Find<vesk::LevelList>("Levels")) return kept;
  auto* levels = vesk::VeskAssets::Create<vesk::LevelList>("Levels");
  if (levels == nullptr) return nullptr;
  levels->mainScene = Reference(std::string(kMainScenePath));
  for (int number = 1; number <= kLevelCount; ++number) levels->loopingLevels.push_back(Reference(LevelPath(number)));
  // Assigned after the loop, so it starts with all three level references.
  levels->_initialLoopingLevels = levels->loopingLevels;
  for (int number = 1; number <= kEnvironmentCount; ++number) {
    levels->environmentScenes.push_back(Reference(EnvironmentPath(number)));
  }
  levels->zoningLevelsCount = 2;
  return levels;
}

vesk::GameData* GameContent::LoadGameData() {
  auto* data = vesk::VeskAssets::Load<vesk::GameData>("GameData");
  if (data == nullptr) return nullptr;
  data->levels = Levels();
  return data;
}

}  // namespace content
