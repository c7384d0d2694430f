#pragma once
// The UI fixture with a game-data asset (level number and diamond counts)
// and a game manager that records the actions the debug menu asks for.

#include <string>
#include <vector>

#include "game/BaseGameManager.h"
#include "game/GameData.h"
#include "tests/engine/ui/UiFixture.h"
#include "variables/VeskAssets.h"
#include "variables/VeskBool.h"
#include "variables/VeskInt.h"

namespace vesk::testing {

class RecordingManager : public BaseGameManager {
 public:
  std::vector<std::string> calls;
  void MainMenu() override { calls.push_back("MainMenu"); }
  void LevelComplete(bool endLevel) override { calls.push_back(endLevel ? "LevelComplete(true)" : "LevelComplete"); }
  void LevelFail(bool endLevel) override { calls.push_back(endLevel ? "LevelFail(true)" : "LevelFail"); }
  void ReloadLevel() override { calls.push_back("ReloadLevel"); }
  void ResetData() override { calls.push_back("ResetData"); }

 protected:
  // The real wake starts the game; these tests only need the registry entry.
  void Wake() override {}
  void Start() override {}
  void Update() override {}
};

class DebugMenuFixture : public engine::testing::UiFixture {
 protected:
  DebugMenuFixture() {
    data = engine::Object::Create<GameData>("GameData");
    data->levelNumber = VeskAssets::Create<VeskInt>("levelNumber");
    data->diamondsOverallCount = VeskAssets::Create<VeskInt>("diamondsOverallCount");
    data->diamondsLevelCount = VeskAssets::Create<VeskInt>("diamondsLevelCount");
  }
  RecordingManager& Manager() {
    if (manager == nullptr) manager = engine::GameObject::Create("GameManager")->AddComponent<RecordingManager>();
    return *manager;
  }

  GameData* data = nullptr;
  RecordingManager* manager = nullptr;
};

}  // namespace vesk::testing
