/*
 * Runs the start-up sequence as one routine, started by Start and spread over many frames. Loading
 * waits for remote values if a manager for them exists, loads the main scene and makes it active,
 * follows the level manager's own loads, then unloads the boot scene and raises onGameStart.
 * Between the steps it writes _loadingProgress and calls UpdateBar, which turns that value into a
 * bar width. The order matters, since the level manager is looked up only after the main scene has
 * loaded.
 */
#include "ui/Splash.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/SceneLoader.h"
#include "engine/services/SceneOperation.h"
#include "engine/tween/EngineTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformTweens.h"
#include "game/GameData.h"
#include "game/LevelList.h"
#include "game/LevelManager.h"
#include "variables/RemoteVariablesManager.h"
#include "variables/VeskBool.h"
#include "variables/VeskEvent.h"

namespace vesk {

namespace {

engine::RectTransform* RectOf(const engine::Handle<engine::Image>& image) {
  return image.Exists() ? image->GetComponent<engine::RectTransform>() : nullptr;
}

// A finished operation counts as 1 whatever its Progress reports.
float ProgressOf(const engine::SceneOperation& operation) { return operation.IsDone() ? 1.0f : operation.Progress(); }

}  // namespace

void Splash::Start() {
  _canvasGroup = GetComponent<engine::CanvasGroup>();
  StartRoutine(Loading());
}

void Splash::UpdateBar(float duration) {
  engine::RectTransform* bar = RectOf(progressBar);
  if (bar == nullptr) return;
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  // The old tween is dropped where it stands, so the bar moves on from its present width instead
  // of jumping to the old target first.
  tweens.Kill(engine::TweenQuery::ByTarget(engine::RectTransformTweens::TargetOf(*bar).key), false);
  const engine::RectTransform* background = RectOf(progressBackground);
  const float fullWidth = background != nullptr ? background->GetRect().width : 0.0f;
  // With a background 600 wide, progress 0.5 gives 300, while 0.05 gives 30 and is raised to the
  // minimum of 50. Without a background the bar stays at the minimum.
  const float width = std::max(_minimumWidth, fullWidth * _loadingProgress);
  const engine::Vector2 end(width, bar->SizeDelta().y);
  engine::RectTransformTweens::SizeDelta(tweens, *bar, end, duration).SetUpdate(true);
}

// One filled list or a forced environment is enough. Loading relies on this answer before it waits
// for a load to appear.
bool Splash::WillLoadLevel() const {
  const GameData* data = gameData();
  if (data == nullptr || !data->levels.Exists()) return false;
  const LevelList& levels = *data->levels;
  return !levels.loopingLevels.empty() || !levels.onboardingLevels.empty() || !levels.environmentScenes.empty() ||
         !levels.forcedEnvironment.ScenePath().empty();
}

engine::Routine Splash::Loading() {
  if (engine::RectTransform* bar = RectOf(progressBar)) {
    bar->SetSizeDelta(engine::Vector2(0.0f, bar->SizeDelta().y));
  }
  _loadingProgress = 0.1f;
  UpdateBar(1.0f);

  GameData* data = gameData();
  // Ends the routine here: the boot scene stays loaded and onGameStart is not raised.
  if (data == nullptr || !data->levels.Exists()) {
    engine::Log::Error("Splash: no game data with a level list to load the main scene from", this);
    co_return;
  }
  // With a remote-values manager loaded, the main scene waits for the
  // values: its variables pick their A/B values before anything reads them.
  if (engine::FindObjectOfType<RemoteVariablesManager>() != nullptr) {
    const engine::Handle<VeskBool> loaded = data->hasLoadedRemoteVariables;
    auto valuesLoaded = [loaded] { return loaded.Exists() && loaded->value(); };
    co_await engine::WaitUntil(valuesLoaded);
  }
  const std::string mainPath = data->levels->mainScene.ScenePath();
  const std::shared_ptr<engine::SceneOperation> mainLoad = engine::SceneLoader::Current().LoadSceneAsync(mainPath);
  if (!mainLoad) co_return;  // the loader has reported the unknown scene
  while (!mainLoad->IsDone()) {
    // The main scene fills the first half of the bar: a load progress of 0.6 shows as 0.3.
    _loadingProgress = mainLoad->Progress() * _mainSceneLoadingFactor;
    UpdateBar(0.1f);
    co_await engine::WaitForEndOfFrame{};
  }
  if (engine::Scene* mainScene = engine::SceneManager::Current().FindSceneByPath(mainPath)) {
    engine::SceneManager::Current().SetActiveScene(*mainScene);
  }

  LevelManager* found = nullptr;
  if (data->TryGetManager(found)) {
    const engine::Handle<LevelManager> manager(found);
    // Waits only if a level or environment is going to load and the loading flag is set; otherwise
    // no operation might ever appear and the routine would hang. The wait also ends if the manager
    // is destroyed.
    if (WillLoadLevel() && data->isLoadingLevel.Exists() && data->isLoadingLevel->value()) {
      auto loadStarted = [manager] {
        return !manager.Exists() || manager->currentEnvironmentLoading || manager->currentLevelLoading;
      };
      co_await engine::WaitUntil(loadStarted);
    }
    // Holding the operations here keeps them alive, so the loop below no longer needs the manager.
    std::vector<std::shared_ptr<engine::SceneOperation>> loads;
    if (manager.Exists()) {
      if (manager->currentEnvironmentLoading) loads.push_back(manager->currentEnvironmentLoading);
      if (manager->currentLevelLoading) loads.push_back(manager->currentLevelLoading);
    }
    while (!loads.empty() && _loadingProgress < 1.0f) {
      float sum = 0.0f;
      for (const auto& load : loads) sum += ProgressOf(*load);
      _loadingProgress = sum / static_cast<float>(loads.size()) + _mainSceneLoadingFactor;
      UpdateBar(0.1f);
      co_await engine::WaitForEndOfFrame{};
    }
  }

  _loadingProgress = 1.0f;
  UpdateBar(0.0f);
  // The splash stops taking input at once, as its scene may remain for some frames while the
  // unload runs.
  if (_canvasGroup.Exists()) {
    _canvasGroup->interactable = false;
    _canvasGroup->blocksRaycasts = false;
  }
  if (engine::Scene* own = GetGameObject().GetScene()) engine::SceneLoader::Current().UnloadSceneAsync(*own);
  // Must follow the unload request without a wait in between: this routine ends with the boot
  // scene, so after a wait the event might never be raised.
  if (data->onGameStart.Exists()) data->onGameStart->Dispatch();
}

}  // namespace vesk
