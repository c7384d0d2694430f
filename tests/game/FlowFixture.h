#pragma once
// A fresh engine context with a manual clock per test, every log line
// captured, a game-data asset with every variable and event the game flow
// uses, a level list over scenes registered with the scene loader, and a
// journal that records each variable write ("name=value") and event raise
// ("!name") in the order listeners see them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/services/SceneLoader.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/LevelList.h"
#include "game/LevelManager.h"
#include "ui/UICanvas.h"
#include "ui/UIView.h"
#include "variables/VeskAssets.h"
#include "variables/VeskBool.h"
#include "variables/VeskEvent.h"
#include "variables/VeskFloat.h"
#include "variables/VeskGameState.h"
#include "variables/VeskInt.h"
#include "variables/VeskLevelState.h"
#include "variables/VeskMenuState.h"
#include "variables/VeskSceneReference.h"

namespace vesk::testing {

// Counts the Loading screen's transitions.
class FakeView : public UIView {
 public:
  int shows = 0;
  int hides = 0;
  void Show() override { ++shows; }
  void Hide() override { ++hides; }
};

class FlowFixture : public ::testing::Test {
 protected:
  FlowFixture() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
    data = engine::Object::Create<GameData>("GameData");
    Var(data->gameState, "gameState");
    Var(data->menuState, "menuState");
    Var(data->levelState, "levelState");
    Var(data->targetFrameRate, "targetFrameRate", 60);
    Var(data->winCount, "winCount");
    Var(data->failCount, "failCount");
    Var(data->diamondsOverallCount, "diamondsOverallCount");
    Var(data->diamondsLevelCount, "diamondsLevelCount");
    Var(data->diamondsMultiplicator, "diamondsMultiplicator", 1);
    Var(data->levelNumber, "levelNumber", 1);
    Var(data->levelDuration, "levelDuration");
    Var(data->levelProgression, "levelProgression");
    Var(data->levelsLoopCount, "levelsLoopCount");
    Var(data->zoningLevelsCount, "zoningLevelsCount", 5);
    Var(data->isLoadingLevel, "isLoadingLevel");
    Var(data->isLoadingRemoteVariables, "isLoadingRemoteVariables");
    Var(data->skipMainMenu, "skipMainMenu");
    Var(data->skipMainMenuOnStartup, "skipMainMenuOnStartup");
    Var(data->levelCurrentScene, "levelCurrentScene");
    Var(data->environmentCurrentScene, "environmentCurrentScene");
    Event(data->onResetData, "onResetData");
    Event(data->onGameStart, "onGameStart");
    Event(data->onLevelStart, "onLevelStart");
    Event(data->onLevelComplete, "onLevelComplete");
    Event(data->onLevelEnd, "onLevelEnd");
    Event(data->onLevelFail, "onLevelFail");
    Event(data->onLevelLoaded, "onLevelLoaded");
    Event(data->onMainMenu, "onMainMenu");

    engine::SceneLoader& loader = engine::SceneLoader::Current();
    loader.Register("Scenes/Boot.scene", [](engine::Scene&) {});
    levels = engine::Object::Create<LevelList>("Levels");
    levels->mainScene = Ref("Scenes/Main.scene");
    data->levels = levels;
    main = &engine::SceneManager::Current().CreateScene("Main", "Scenes/Main.scene");
  }
  ~FlowFixture() override {
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  // A reference as the designers' tools store it: path and name.
  static SceneReference Ref(const std::string& path) {
    SceneReference reference(path);
    reference.sceneName = engine::SceneLoader::NameOfPath(path);
    return reference;
  }
  // Registers scenes (each with one root object) and returns their references.
  static std::vector<SceneReference> Scenes(const std::string& folder, const std::vector<std::string>& names) {
    std::vector<SceneReference> references;
    for (const std::string& name : names) {
      const std::string path = folder + "/" + name + ".scene";
      engine::SceneLoader::Current().Register(path, [name](engine::Scene& scene) {
        engine::GameObject::Create(name + " root", scene);
      });
      references.push_back(Ref(path));
    }
    return references;
  }
  void Looping(const std::vector<SceneReference>& scenes) {
    levels->loopingLevels = scenes;
    levels->_initialLoopingLevels = scenes;
  }

  // Managers on their own objects of the main scene, woken in the order
  // the calls come; the canvas keeps the game manager from starting a level.
  GameManager& AddGameManager() {
    return *engine::GameObject::Create("GameManager", *main)->AddComponent<GameManager>();
  }
  LevelManager& AddLevelManager() {
    return *engine::GameObject::Create("LevelManager", *main)->AddComponent<LevelManager>();
  }
  void AddCanvas() { engine::GameObject::Create("Canvas", *main)->AddComponent<UICanvas>(); }
  FakeView& AddLoadingView() {
    auto* view = engine::GameObject::Create("Loading", *main)->AddComponent<FakeView>();
    UIView::UIViewTable()[MenuState::Loading] = view;
    return *view;
  }

  void Step(int frames = 1, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) engine->StepFrame(seconds);
  }
  // Steps until no level load runs (at most 5 s of frames).
  void SettleLoads() {
    for (int i = 0; i < 300 && (data->isLoadingLevel->value() || engine::SceneLoader::Current().PendingCount() > 0);
         ++i) {
      Step();
    }
    ASSERT_FALSE(data->isLoadingLevel->value());
  }
  static bool Loaded(const std::string& path) {
    const engine::Scene* scene = engine::SceneManager::Current().FindSceneByPath(path);
    return scene != nullptr && scene->IsLoaded();
  }

  // Every write and raise from now on.
  void StartJournal() {
    journal.clear();
    recording = true;
  }
  int Raised(const std::string& event) const {
    int count = 0;
    for (const std::string& entry : journal) count += entry == "!" + event;
    return count;
  }

  std::unique_ptr<engine::Engine> engine;
  engine::LogCapture log;
  GameData* data = nullptr;
  LevelList* levels = nullptr;
  engine::Scene* main = nullptr;
  std::vector<std::string> journal;
  bool recording = false;

 private:
  template <class V, class T = typename V::ValueType>
  void Var(engine::Handle<V>& field, const std::string& name, T initial = T{}) {
    V* variable = VeskAssets::Create<V>(name);
    variable->_defaultValue = initial;
    variable->ResetRuntimeToDefault();
    variable->BindListener(typename V::Callback([this, variable] {
      if (recording) journal.push_back(variable->Name() + "=" + variable->GetStringValue());
    }));
    field = variable;
  }
  void Event(engine::Handle<VeskEvent>& field, const std::string& name) {
    VeskEvent* event = VeskAssets::Create<VeskEvent>(name);
    event->BindListener(VeskEvent::Callback([this, name] {
      if (recording) journal.push_back("!" + name);
    }));
    field = event;
  }
};

}  // namespace vesk::testing
