/*
 * Chooses a level scene and swaps it in through a chain of routines. The level requests check the
 * gate, pick an entry and start LevelLoadRoutine, which closes the gate, unloads the old level,
 * starts the environment load beside the new level's and waits for both. Both success and refusal
 * of an admitted request end in OnLevelLoaded, which opens the gate again. Level numbers follow
 * the order of GetLevels, onboarding before looping, so Shuffle changes which scene a looping
 * number names; it reorders the shared list asset itself, and OnRemoved undoes that.
 */
#include "game/LevelManager.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/services/SceneLoader.h"
#include "engine/services/SettingsStore.h"
#include "framework/VeskExtensions.h"
#include "framework/VeskUtilities.h"
#include "game/BaseGameManager.h"
#include "game/FlowVariables.h"
#include "game/GameData.h"
#include "game/LevelList.h"
#include "variables/VeskBool.h"
#include "variables/VeskEvent.h"
#include "variables/VeskInt.h"
#include "variables/VeskSceneReference.h"

namespace vesk {

namespace {

using F = FlowVariables;

constexpr const char* kShuffleSeedKey = "ShuffleSeed";
// Real-time seconds between onMainMenu and the load it asks for, and after
// a load before it is reported.
constexpr float kMainMenuDelay = 0.5f;
constexpr double kSettleSeconds = 0.1;

bool HasPath(const std::vector<SceneReference>& list, const std::string& path) {
  for (const SceneReference& entry : list) {
    if (entry.ScenePath() == path) return true;
  }
  return false;
}

}  // namespace

void LevelManager::DeclareFields(engine::FieldListBuilder& f) { VeskBehavior::DeclareFields(f); }

LevelList* LevelManager::Levels() const {
  const GameData* data = gameData();
  return data != nullptr ? data->levels.Get() : nullptr;
}

bool LevelManager::IsMainScene(const engine::Scene& scene) const {
  const LevelList* levels = Levels();
  return levels != nullptr && scene.Path() == levels->mainScene.ScenePath();
}

bool LevelManager::IsLoadingLevel() const {
  const GameData* data = gameData();
  return data != nullptr && F::ValueOr(data->isLoadingLevel, false);
}

// --- Hooks ---

void LevelManager::Wake() {
  GameData* data = gameData();
  if (data == nullptr) return;
  if (VeskEvent* mainMenu = data->onMainMenu.Get()) mainMenu->BindListener(this, &LevelManager::OnMainMenu);
  // Cleared before anything is adopted or loaded: EnvironmentLoadRoutine unloads the scene that
  // environmentCurrentScene names, and ReloadLevel loads the one in levelCurrentScene.
  F::Assign(data->environmentCurrentScene, SceneReference());
  F::Assign(data->levelCurrentScene, SceneReference());
  // Comes before Shuffle because adopting an open scene can make another list the active one. An
  // adopted scene also fills currentScene, and then the load below is skipped.
  if (engine::Application::Current().IsEditor()) GetLoadedLevel();
  Shuffle();
  if (currentScene.ScenePath().empty()) LoadLevel(F::ValueOr(data->levelNumber, 0), nullptr, 0.0f);
}

void LevelManager::Start() {
  // A scene adopted in Wake went through no level load, so its onLevelLoaded is raised here. In
  // the other case the load reports its own end.
  if (currentScene.ScenePath().empty()) return;
  if (GameData* data = gameData()) F::Raise(data->onLevelLoaded);
}

void LevelManager::OnRemoved() {
  LevelList* levels = Levels();
  // The check for an empty initial list matters: without it, a list with no recorded order would
  // lose all its looping levels here.
  if (levels != nullptr && levels->shuffle && !levels->_initialLoopingLevels.empty()) {
    levels->loopingLevels = levels->_initialLoopingLevels;
  }
}

// --- Requests ---

void LevelManager::LoadLevel(int levelNumber, Callback callback, float delay) {
  if (IsLoadingLevel()) return;
  // Must run before the entry is picked, since it can change the order of the looping list indexed
  // below.
  Shuffle();
  // Widened before subtracting, so that even the lowest int cannot overflow.
  const std::int64_t index = static_cast<std::int64_t>(levelNumber) - 1;
  if (index < 0) {
    engine::Log::Error("LevelManager - Level number is negative or zero: " + std::to_string(levelNumber), this);
    OnLevelLoaded();
    return;
  }
  const LevelList* levels = Levels();
  // A named empty list, so that the two references below have something to bind to when there is
  // no level list, and no list is copied when there is one.
  const std::vector<SceneReference> none;
  const std::vector<SceneReference>& onboarding = levels != nullptr ? levels->onboardingLevels : none;
  const std::vector<SceneReference>& looping = levels != nullptr ? levels->loopingLevels : none;
  const auto onboardingCount = static_cast<std::int64_t>(onboarding.size());
  SceneReference entry;
  if (index < onboardingCount) {
    entry = onboarding[static_cast<std::size_t>(index)];
  } else if (looping.empty()) {
    engine::Log::Warning("LevelManager - Levels list is empty", this);
    OnLevelLoaded();
    return;
  } else {
    const auto loopingCount = static_cast<std::int64_t>(looping.size());
    // The looping part starts after the onboarding levels and wraps round. With 3 onboarding and 4
    // looping levels, level 9 has index 8, and (8 - 3) % 4 = 1 picks the second looping level;
    // level 12 gives 8 % 4 = 0, the first.
    entry = looping[static_cast<std::size_t>((index - onboardingCount) % loopingCount)];
  }
  // List entries are values: an entry without a path stands for none.
  if (entry.ScenePath().empty()) {
    engine::Log::Error("LevelManager - SceneReference is empty with levelNumber: " + std::to_string(levelNumber),
                       this);
    OnLevelLoaded();
    return;
  }
  StartRoutine(LevelLoadRoutine(std::move(entry), std::move(callback), delay));
}

void LevelManager::LoadLevel(std::optional<SceneReference> scene, Callback callback, float delay) {
  if (IsLoadingLevel()) return;
  if (!scene) {
    engine::Log::Error("LevelManager - SceneReference is empty", this);
    OnLevelLoaded();
    return;
  }
  SceneReference chosen = *scene;
  bool listed = false;
  for (const SceneReference& entry : GetLevels()) {
    if (entry.ScenePath() == scene->ScenePath()) {
      chosen = entry;
      listed = true;
      break;
    }
  }
  // An unlisted scene is loaded all the same. This overload leaves levelNumber alone, so the
  // environment is still chosen by the number already stored.
  if (!listed) engine::Log::Info("LevelManager - Level not found but the scene is loaded: " + scene->ScenePath(), this);
  StartRoutine(LevelLoadRoutine(std::move(chosen), std::move(callback), delay));
}

void LevelManager::ReloadLevel(Callback callback, float delay) {
  if (IsLoadingLevel()) return;
  const GameData* data = gameData();
  const VeskSceneReference* current = data != nullptr ? data->levelCurrentScene.Get() : nullptr;
  if (current == nullptr) {
    engine::Log::Error("LevelManager - LevelCurrentScene is empty", this);
    OnLevelLoaded();
    return;
  }
  // The stored value may have an empty path; that is left to the routine's own check. A forced
  // level replaces it there as for other level requests.
  StartRoutine(LevelLoadRoutine(current->value(), std::move(callback), delay));
}

void LevelManager::NextLevel(Callback callback) {
  GameData* data = gameData();
  if (data == nullptr) return;
  F::Add(data->levelNumber, 1);
  LoadLevel(F::ValueOr(data->levelNumber, 0), std::move(callback), 0.0f);
}

void LevelManager::PreviousLevel(Callback callback) {
  GameData* data = gameData();
  if (data == nullptr) return;
  // Computed in 64 bits, then clamped: from level 1 the result 0 becomes 1, so level 1 is
  // requested again.
  const std::int64_t previous = F::ValueOr(data->levelNumber, std::int64_t{0}) - 1;
  F::Assign(data->levelNumber, previous >= 1 ? static_cast<std::int32_t>(previous) : 1);
  LoadLevel(F::ValueOr(data->levelNumber, 0), std::move(callback), 0.0f);
}

void LevelManager::LoadEnvironment(std::optional<SceneReference> scene, Callback callback, float delay) {
  if (!scene) {
    engine::Log::Error("LevelManager - SceneReference is empty", this);
    return;
  }
  SceneReference chosen = *scene;
  bool listed = false;
  for (const SceneReference& entry : GetEnvironments()) {
    if (entry.ScenePath() == scene->ScenePath()) {
      chosen = entry;
      listed = true;
      break;
    }
  }
  if (!listed) {
    engine::Log::Info("LevelManager - Environment not found but the scene is loaded: " + scene->ScenePath(), this);
  }
  StartRoutine(EnvironmentLoadRoutine(std::move(chosen), std::move(callback), delay));
}

void LevelManager::UnloadAllLevels() {
  for (engine::Scene* scene : engine::SceneManager::Current().LoadedScenes()) {
    if (IsLevelScene(*scene)) engine::SceneLoader::Current().UnloadSceneAsync(*scene);
  }
}

void LevelManager::OnMainMenu() {
  const GameData* data = gameData();
  if (data == nullptr) return;
  LoadLevel(F::ValueOr(data->levelNumber, 0), nullptr, kMainMenuDelay);
}

void LevelManager::OnLevelLoaded() {
  if (GameData* data = gameData()) {
    // The gate opens before the event is raised, so a listener that asks for a level is not
    // refused by IsLoadingLevel.
    F::Assign(data->isLoadingLevel, false);
    F::Raise(data->onLevelLoaded);
  }
  VeskUtilities::HideUIView(MenuState::Loading);
}

// --- Queries ---

std::vector<SceneReference> LevelManager::GetLevels() const {
  std::vector<SceneReference> all;
  if (const LevelList* levels = Levels()) {
    all = levels->onboardingLevels;
    all.insert(all.end(), levels->loopingLevels.begin(), levels->loopingLevels.end());
  }
  return all;
}

std::vector<SceneReference> LevelManager::GetEnvironments() const {
  const LevelList* levels = Levels();
  return levels != nullptr ? levels->environmentScenes : std::vector<SceneReference>{};
}

bool LevelManager::IsLevelScene(const engine::Scene& scene) const {
  // The main scene is ruled out even if a list names it, which keeps UnloadAllLevels from
  // unloading it.
  return !IsMainScene(scene) && HasPath(GetLevels(), scene.Path());
}

bool LevelManager::IsEnvironmentScene(const engine::Scene& scene) const {
  return !IsMainScene(scene) && HasPath(GetEnvironments(), scene.Path());
}

std::optional<SceneReference> LevelManager::GetSceneReference(const engine::Scene& scene) const {
  // Levels() cannot be null here: IsMainScene is true only when there is a level list.
  if (IsMainScene(scene)) return Levels()->mainScene;
  for (const SceneReference& entry : GetLevels()) {
    if (entry.ScenePath() == scene.Path()) return entry;
  }
  return std::nullopt;
}

int LevelManager::GetLevelNumber(const engine::Scene& scene) const {
  const std::vector<SceneReference> levels = GetLevels();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // The number depends on the current order, so a shuffle can change it for a looping level.
    // With 2 onboarding levels, the second looping entry has position 3 and gets number 4. A scene
    // listed twice gets the lower number.
    if (levels[i].ScenePath() == scene.Path()) return static_cast<int>(i) + 1;
  }
  return -1;
}

bool LevelManager::IsSceneLoaded(const std::optional<SceneReference>& scene) {
  if (!scene) return false;
  const engine::Scene* found = engine::SceneManager::Current().FindSceneByPath(scene->ScenePath());
  // A scene that is known but has not finished loading counts as not loaded.
  return found != nullptr && found->IsLoaded();
}

bool LevelManager::IsBuildScene(const SceneReference& scene) {
  const engine::SceneLoader& loader = engine::SceneLoader::Current();
  for (int i = 1; i < loader.SceneCount(); ++i) {
    if (engine::SceneLoader::NameOfPath(loader.ScenePathByBuildIndex(i)) == scene.ScenePath()) return true;
  }
  return false;
}

bool LevelManager::IsLevelFromOtherList(const engine::Scene& scene) const {
  if (IsMainScene(scene)) return false;
  const LevelList* active = Levels();
  for (const LevelList* other : VeskUtilities::FindUnloadedObjectsOfType<LevelList>()) {
    if (other == active) continue;
    if (HasPath(other->onboardingLevels, scene.Path()) || HasPath(other->loopingLevels, scene.Path())) return true;
  }
  return false;
}

// --- Order ---

void LevelManager::Shuffle() {
  GameData* data = gameData();
  LevelList* levels = Levels();
  if (data == nullptr || levels == nullptr || !levels->shuffle) return;
  if (engine::Application::Current().IsEditor() && !levels->shuffleInEditor) return;
  BaseGameManager* manager = nullptr;
  if (data->TryGetManager(manager)) manager->SetLoopCount();
  // Tested after SetLoopCount, so that the count is current. Without shuffleFirstLoop, loop 0
  // leaves the list in the order it has.
  if (!levels->shuffleFirstLoop && levels->loopCount == 0) return;
  const std::int32_t stored = engine::SettingsStore::Current().GetInt(kShuffleSeedKey);
  // Each loop has its own seed: a stored value of 7 gives 7 * 1 = 7 in loop 0 and 7 * 3 = 21 in
  // loop 2. Adding 1 keeps loop 0 from multiplying the stored value away. Since LoadLevel shuffles
  // on every request, the order within a loop has to come out the same each time, which needs both
  // this fixed seed and the unshuffled starting list.
  const std::int32_t seed = F::WrapProduct(stored, F::WrapSum(F::ValueOr(data->levelsLoopCount, 0), 1));
  VeskExtensions::Shuffle(levels->loopingLevels, levels->_initialLoopingLevels, seed);
}

void LevelManager::GetLoadedLevel() {
  GameData* data = gameData();
  if (data == nullptr) return;
  const LevelList* active = Levels();
  for (engine::Scene* scene : engine::SceneManager::Current().LoadedScenes()) {
    if (IsMainScene(*scene)) continue;
    for (LevelList* other : VeskUtilities::FindUnloadedObjectsOfType<LevelList>()) {
      if (other == active) continue;
      if (HasPath(other->loopingLevels, scene->Path()) || HasPath(other->onboardingLevels, scene->Path())) {
        // Done before the IsLevelScene test below, which reads the active list: a scene known only
        // to another list passes once that list is active. The break leaves only the search
        // through the lists.
        other->Activate();
        break;
      }
    }
    if (!IsLevelScene(*scene)) continue;
    if (std::optional<SceneReference> reference = GetSceneReference(*scene)) {
      currentScene = *reference;
      F::Assign(data->levelCurrentScene, *reference);
    }
    const int number = GetLevelNumber(*scene);
    // Stored before EnvironmentRoutine starts, because that routine derives the zone from
    // levelNumber.
    if (number != -1) F::Assign(data->levelNumber, number);
    StartRoutine(EnvironmentRoutine());
  }
}

// --- Routines ---

engine::Routine LevelManager::LevelLoadRoutine(SceneReference scene, Callback callback, float delay) {
  if (IsLoadingLevel()) co_return;
  // Operations of an earlier request must not survive: a stale environment operation would be
  // taken below for one of this request.
  currentLevelLoading.reset();
  currentEnvironmentLoading.reset();
  // Applied here rather than in the requests, so that it covers loads by number, by scene and by
  // reload alike.
  if (const LevelList* levels = Levels(); levels != nullptr && !levels->forcedLevel.ScenePath().empty()) {
    scene = levels->forcedLevel;
  }
  if (scene.ScenePath().empty() && !IsBuildScene(scene)) {
    engine::Log::Error("LevelManager - Scene name is invalid: " + scene.ScenePath(), this);
    OnLevelLoaded();
    co_return;
  }
  VeskUtilities::ShowUIView(MenuState::Loading);
  if (GameData* data = gameData()) F::Assign(data->isLoadingLevel, true);

  // The gate is already closed and the Loading screen requested during this wait, so further level
  // requests are dropped. Without a game data the wait ends at once.
  co_await engine::WaitWhile([this] {
    const GameData* data = gameData();
    return data != nullptr && F::ValueOr(data->isLoadingRemoteVariables, false);
  });
  if (delay != 0.0f) co_await engine::WaitForSecondsRealtime{delay};

  // currentScene still names the previous level, as it is replaced only after the new one has
  // loaded. On the first load it is empty and the unload ends at once.
  engine::Routine unload = UnloadRoutine(currentScene, nullptr);
  co_await unload;

  // Started rather than awaited, so that both loads overlap. It passes no delay on to its load,
  // and the operation it leaves in currentEnvironmentLoading is picked up below; null means there
  // is no environment to wait for.
  StartRoutine(EnvironmentRoutine());
  const std::shared_ptr<engine::SceneOperation> levelLoad =
      engine::SceneLoader::Current().LoadSceneAsync(scene.ScenePath());
  currentLevelLoading = levelLoad;
  if (!levelLoad) {
    // The loader has logged why; without this the gate would stay shut.
    OnLevelLoaded();
    co_return;
  }
  const std::shared_ptr<engine::SceneOperation> environmentLoad = currentEnvironmentLoading;
  // Holds its own shared pointers, so a LoadEnvironment call that replaces the member meanwhile
  // does not change what this load waits for.
  auto loaded = [levelLoad, environmentLoad] {
    return levelLoad->IsDone() && (!environmentLoad || environmentLoad->IsDone());
  };
  co_await engine::WaitUntil(loaded);

  currentScene = scene;
  if (GameData* data = gameData()) F::Assign(data->levelCurrentScene, scene);
  co_await engine::WaitForSecondsRealtime{kSettleSeconds};
  // The callback already sees the new level in currentScene and levelCurrentScene, but the gate is
  // still closed: a level request made from inside it is ignored.
  if (callback) callback();
  OnLevelLoaded();
}

engine::Routine LevelManager::EnvironmentRoutine() {
  const GameData* data = gameData();
  const LevelList* levels = Levels();
  if (data == nullptr || levels == nullptr || levels->environmentScenes.empty() ||
      !levels->automaticEnvironmentLoading) {
    co_return;
  }
  const std::int64_t perZone =
      levels->overrideZoningLevelsCount ? levels->zoningLevelsCount : F::ValueOr(data->zoningLevelsCount, 0);
  const auto count = static_cast<std::int64_t>(levels->environmentScenes.size());
  const std::int64_t number = F::ValueOr(data->levelNumber, std::int64_t{0});
  // Zones need at least one level and levels start at 1: outside that there
  // is no environment to choose.
  if (perZone < 1 || number < 1) co_return;
  // Each zone covers perZone levels and the zones repeat. With 5 levels per zone and 3
  // environments, levels 1 to 5 give index 0, 6 to 10 give 1, 11 to 15 give 2, and level 16 gives
  // (15 / 5) % 3 = 0 again.
  const std::int64_t index = ((number - 1) / perZone) % count;
  SceneReference scene = levels->environmentScenes[static_cast<std::size_t>(index)];
  // Replaces only a choice that could be made: with an empty environment list or automatic loading
  // off, the routine has ended before this.
  if (!levels->forcedEnvironment.ScenePath().empty()) scene = levels->forcedEnvironment;
  engine::Routine load = EnvironmentLoadRoutine(std::move(scene), nullptr, 0.0f);
  co_await load;
}

// An invalid scene is logged and skipped: the level load it may belong to
// goes on and reports its own end.
engine::Routine LevelManager::EnvironmentLoadRoutine(std::optional<SceneReference> scene, Callback callback,
                                                     float delay) {
  // Levels of the same zone keep their environment: nothing is unloaded or loaded, the callback is
  // not run, and a level load has only its own scene to wait for.
  if (IsSceneLoaded(scene)) co_return;
  const std::string text = scene ? scene->ScenePath() : std::string();
  if (text.empty() && !(scene && IsBuildScene(*scene))) {
    engine::Log::Error("LevelManager - Scene name is invalid: " + text, this);
    co_return;
  }
  if (GameData* data = gameData()) {
    // Has to be read before environmentCurrentScene is overwritten below. The old environment's
    // unload is requested but not waited for.
    if (const VeskSceneReference* previous = data->environmentCurrentScene.Get()) {
      const std::optional<SceneReference> old = previous->value();
      if (!old->ScenePath().empty() && IsSceneLoaded(old)) {
        engine::SceneLoader::Current().UnloadSceneAsync(old->ScenePath());
      }
    }
  }
  if (!scene || scene->ScenePath().empty()) co_return;
  if (delay != 0.0f) co_await engine::WaitForSecondsRealtime{delay};
  if (GameData* data = gameData()) F::Assign(data->environmentCurrentScene, *scene);
  const std::shared_ptr<engine::SceneOperation> load = engine::SceneLoader::Current().LoadSceneAsync(scene->ScenePath());
  currentEnvironmentLoading = load;
  if (load) {
    auto done = [load] { return load->IsDone(); };
    co_await engine::WaitUntil(done);
  }
  if (callback) callback();
}

engine::Routine LevelManager::UnloadRoutine(SceneReference scene, Callback callback) {
  // With nothing to unload the routine ends without running the callback.
  if (scene.ScenePath().empty() || !IsSceneLoaded(scene)) co_return;
  const std::shared_ptr<engine::SceneOperation> unload =
      engine::SceneLoader::Current().UnloadSceneAsync(scene.ScenePath());
  if (unload) {
    auto done = [unload] { return unload->IsDone(); };
    co_await engine::WaitUntil(done);
  }
  if (callback) callback();
}

}  // namespace vesk
