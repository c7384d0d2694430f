/*
 * Runs the boot sequence from the splash scene to the game-start event. BootLoader registers a
 * builder for the main scene, creates the boot scene with its progress bar, then steps frames
 * until the event is raised. The tests vary what the splash has to wait for: the main scene alone,
 * a first level load through LevelManager, or remote values before either. Scene builders, level
 * data and managers are set up before Boot, because creating the splash starts the sequence.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/services/SceneLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/LevelManager.h"
#include "tests/ui/screens/ScreensFixture.h"
#include "ui/Splash.h"
#include "variables/RemoteVariablesManager.h"
#include "variables/VeskBool.h"

namespace vesk::testing {
namespace {

constexpr const char* kGameScene = "Scenes/Game.scene";
constexpr const char* kBootScene = "Scenes/Splash.scene";

class BootLoader : public ScreensFixture {
 protected:
  BootLoader() {
    levels->mainScene = SceneReference(kGameScene);
    // The active scene is noted inside the callback because the tests need to know which scene was
    // active when the event fired, not after later frames.
    gameStart->BindListener(VeskEvent::Callback([this] {
      ++raised;
      activeAtRaise = engine::SceneManager::Current().ActiveScene().Path();
    }));
  }
  // The main scene, optionally with a level manager.
  void RegisterGameScene(bool withLevelManager) {
    // The flag is captured by value because the builder runs when the scene loads, after this
    // function has returned.
    engine::SceneLoader::Current().Register(kGameScene, [withLevelManager](engine::Scene& scene) {
      engine::GameObject::Create("Game root", scene);
      if (withLevelManager) engine::GameObject::Create("LevelManager", scene)->AddComponent<LevelManager>();
    });
  }
  static engine::RectTransform* Rect(engine::GameObject& object, float width) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(engine::Vector2(width, 20.0f));
    return rect;
  }
  // The boot scene with its splash and a bar over a background `width` wide.
  Splash& Boot(float width) {
    engine::Scene& boot = engine::SceneManager::Current().CreateScene("Splash", kBootScene);
    engine::GameObject* object = engine::GameObject::Create("Splash", boot);
    // Kept inactive until the images are assigned, so the splash does not wake with null progress
    // fields.
    object->SetActive(false);
    object->AddComponent<engine::CanvasGroup>();
    engine::GameObject* background = engine::GameObject::Create("Background", boot);
    Rect(*background, width);
    engine::GameObject* bar = engine::GameObject::Create("Bar", boot);
    // The bar starts as wide as its background, so a narrower bar later on is the splash's doing.
    barRect = Rect(*bar, width);
    auto* splash = object->AddComponent<Splash>();
    splash->progressBackground = background->AddComponent<engine::Image>();
    splash->progressBar = bar->AddComponent<engine::Image>();
    object->SetActive(true);
    return *splash;
  }
  void Settle() {
    // The limit of 600 frames, about 10 s at 60 frames per second, turns a boot that never
    // finishes into a failed check instead of a hang.
    for (int i = 0; i < 600 && raised == 0; ++i) Step();
  }
  static bool Loaded(const char* path) {
    // A scene that is gone from the manager and one that is present but not loaded both count as
    // not loaded.
    const engine::Scene* scene = engine::SceneManager::Current().FindSceneByPath(path);
    return scene != nullptr && scene->IsLoaded();
  }

  int raised = 0;
  std::string activeAtRaise;
  engine::RectTransform* barRect = nullptr;
};

TEST_F(BootLoader, WithoutALevelManagerFinishesOnceTheMainSceneIsActive) {
  RegisterGameScene(false);
  Boot(300.0f);
  Step();
  EXPECT_EQ(engine::SceneLoader::Current().PendingCount(), 1u) << "the main-scene load starts in the first frame";
  Settle();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(activeAtRaise, kGameScene);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "There are no " + engine::TypeNameOf<LevelManager>()));
  // The boot scene is unloaded after the event, so a few more frames pass before checking. They
  // also show that the event does not repeat.
  Step(3);
  EXPECT_FALSE(Loaded(kBootScene));
  EXPECT_TRUE(Loaded(kGameScene));
  EXPECT_EQ(raised, 1);
}

TEST_F(BootLoader, BarNeverTargetsLessThanTheMinimumWidth) {
  RegisterGameScene(false);
  // A slow load of 200 frames keeps progress at or below 0.5 after 90 frames. Half of the 60-wide
  // background would be 30, yet the bar stands at 50, which is the minimum width.
  engine::SceneLoader::Current().SetFramesPerLoad(200);
  Splash& splash = Boot(60.0f);
  Step(90);
  EXPECT_LE(splash.LoadingProgress(), 0.5f);
  EXPECT_FLOAT_EQ(barRect->SizeDelta().x, 50.0f);
  EXPECT_FLOAT_EQ(barRect->SizeDelta().y, 20.0f);
}

TEST_F(BootLoader, FollowsTheFirstLevelLoadAndRaisesGameStartOnce) {
  engine::SceneLoader::Current().Register("Scenes/Level 1.scene",
                                          [](engine::Scene& scene) { engine::GameObject::Create("Level", scene); });
  SceneReference level("Scenes/Level 1.scene");
  level.sceneName = "Level 1";
  levels->loopingLevels = {level};
  levels->_initialLoopingLevels = levels->loopingLevels;
  // Level number 1 and a looping list with one scene give the level manager something to load.
  data->levelNumber->value(1);
  RegisterGameScene(true);
  Splash& splash = Boot(300.0f);
  // The answer is already known once the splash has woken, before the first frame.
  ASSERT_TRUE(splash.WillLoadLevel());
  Settle();
  ASSERT_EQ(raised, 1);
  EXPECT_EQ(activeAtRaise, kGameScene);
  // Settle stops right after the frame that raised the event, so the splash can still be read
  // here.
  EXPECT_FLOAT_EQ(splash.LoadingProgress(), 1.0f);
  auto* manager = engine::FindObjectOfType<LevelManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->currentLevelLoading) << "the loader waited for the level manager's load";
  Step(10);
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(Loaded(kBootScene));
}

TEST_F(BootLoader, LevelListWithoutScenesDoesNotWaitForALevelLoad) {
  RegisterGameScene(true);
  Splash& splash = Boot(300.0f);
  EXPECT_FALSE(splash.WillLoadLevel());
  float progressAtRaise = 0.0f;
  // Progress is read inside the event because the boot scene, and the splash with it, unloads soon
  // afterwards.
  gameStart->BindListener(VeskEvent::Callback([&] { progressAtRaise = splash.LoadingProgress(); }));
  Step(3);
  EXPECT_EQ(raised, 1) << "finished with the main-scene load";
  EXPECT_FLOAT_EQ(progressAtRaise, 1.0f);
}

TEST_F(BootLoader, WithARemoteValuesManagerWaitsForTheValuesFirst) {
  RegisterGameScene(false);
  data->isLoadingRemoteVariables = VeskAssets::Create<VeskBool>("isLoadingRemoteVariables");
  VeskBool* valuesLoaded = VeskAssets::Create<VeskBool>("hasLoadedRemoteVariables");
  data->hasLoadedRemoteVariables = valuesLoaded;
  // No server is set: the manager's sequence loads the fallback and ends
  // over a few frames.
  engine::GameObject::Create("Remote Values")->AddComponent<RemoteVariablesManager>();
  Splash& splash = Boot(300.0f);
  Step();
  int waited = 0;
  // Until the values arrive, each frame must show no pending scene load and progress held at 0.1.
  // The limit of 100 keeps a stuck sequence from looping forever.
  for (; waited < 100 && !valuesLoaded->value(); ++waited) {
    EXPECT_EQ(engine::SceneLoader::Current().PendingCount(), 0u) << "the main scene waits for the values";
    EXPECT_FLOAT_EQ(splash.LoadingProgress(), 0.1f);
    Step();
  }
  ASSERT_TRUE(valuesLoaded->value());
  // Proves the loop body ran, so the checks inside it were not skipped.
  EXPECT_GT(waited, 0);
  Settle();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(activeAtRaise, kGameScene);
}

}  // namespace
}  // namespace vesk::testing
