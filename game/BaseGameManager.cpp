/*
 * Drives the flow of a level: menu, start, result and end. MainMenu or Wake leads to StartLevel, a
 * result arrives through LevelFail or LevelComplete, and LevelEnd pays the diamond bonus and
 * publishes the end state. State is shared through GameData's variables and events, so the order
 * of assignments decides what listeners see. Two private flags guard a round: _levelCompletion
 * marks that a result is in, _levelEnded that the end has run; ResetLevelData clears both. The
 * settings store separately keeps a completion number under a level's scene name.
 */
#include "game/BaseGameManager.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "characters/BaseCharacterController.h"
#include "devtools/tuning/DebugPopulate.h"
#include "devtools/tuning/TweakProfile.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "engine/tween/EngineTweens.h"
#include "framework/VeskUtilities.h"
#include "game/DiamondsManager.h"
#include "game/FlowVariables.h"
#include "game/GameData.h"
#include "game/GameInstance.h"
#include "game/LevelList.h"
#include "game/LevelManager.h"
#include "ui/UICanvas.h"
#include "variables/VeskBool.h"
#include "variables/VeskDataAsset.h"
#include "variables/VeskEvent.h"
#include "variables/VeskFloat.h"
#include "variables/VeskGameState.h"
#include "variables/VeskInt.h"
#include "variables/VeskLevelState.h"
#include "variables/VeskMenuState.h"
#include "variables/VeskSceneReference.h"

namespace vesk {

namespace {

constexpr const char* kShuffleSeedKey = "ShuffleSeed";
// Holds the scene name of the level last completed or skipped, not a flag; StartLevel uses that
// name as the key of the level's own number.
constexpr const char* kPreviousLevelCompletionKey = "PreviousLevelCompletion";
constexpr int kTweenCapacity = 500;
constexpr int kSequenceCapacity = 50;
// Frames longer than this are not counted in the editor (a paused or
// stepping editor would inflate the play time).
constexpr double kEditorMaxFrame = 0.1;

using F = FlowVariables;

std::string CurrentLevelSceneName(const GameData& data) {
  if (const VeskSceneReference* current = data.levelCurrentScene.Get()) return current->value().SceneName();
  return {};
}

}  // namespace

BaseGameManager* BaseGameManager::Instance() { return engine::Engine::Current()->State<Statics>().instance.Get(); }

void BaseGameManager::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("failResetDiamondMultiplicator", &BaseGameManager::failResetDiamondMultiplicator);
}

void BaseGameManager::Wake() {
  engine::Engine::Current()->State<Statics>().instance = this;
  GameData* data = gameData();
  if (data == nullptr) return;
  if (VeskInt* frameRate = data->targetFrameRate.Get()) frameRate->BindListener(this, &BaseGameManager::SetTargetFramerate);
  SetTargetFramerate();
  engine::EngineTweens::Current().SetCapacity(kTweenCapacity, kSequenceCapacity);
  data->gameInstance = std::make_shared<GameInstance>();
  if (TweakProfile* profile = data->tweakProfile.Get()) profile->Init();
  DebugPopulate* debugMenu = nullptr;
  if (data->TryGetManager(debugMenu)) debugMenu->Init();
  _previousLevelNumber = F::ValueOr(data->levelNumber, 0);
  // _gameStarted is still false here, so MainMenu skips the menu just when skipMainMenuOnStartup
  // is set as well.
  if (data->gameState.Exists() && data->gameState->value() == GameState::Menu) MainMenu();
  if (VeskUtilities::FindLoadedObjectOfType<UICanvas>(true) == nullptr) StartLevel();
  engine::SettingsStore& store = engine::SettingsStore::Current();
  // Drawn once and kept in the store, so later launches reuse the same seed until ResetData
  // deletes it.
  if (!store.HasKey(kShuffleSeedKey)) store.SetInt(kShuffleSeedKey, engine::Random::Current().Range(0, 1000000));
  if (engine::SceneManager::Current().FindSceneByName("Splash") == nullptr) F::Raise(data->onGameStart);
  RegisterActions();
  _gameStarted = true;
}

void BaseGameManager::Start() {
  GameData* data = gameData();
  if (data == nullptr || !data->levels.Exists()) return;
  const std::string& mainPath = data->levels->mainScene.ScenePath();
  engine::SceneManager& scenes = engine::SceneManager::Current();
  if (scenes.ActiveScene().Path() == mainPath) return;
  if (engine::Scene* main = scenes.FindSceneByPath(mainPath)) scenes.SetActiveScene(*main);
}

void BaseGameManager::Update() {
  RefreshGameData();
  LevelDuration();
}

void BaseGameManager::OnRemoved() {
  GameData* data = gameData();
  if (data == nullptr) return;
  // The asset can outlive this component, so the record is replaced and the actions dropped rather
  // than carried over to the next manager.
  data->gameInstance = std::make_shared<GameInstance>();
  data->globalActions.clear();
}

void BaseGameManager::RegisterActions() {
  // RegisterAction keeps the first action under a name, so old entries would block new ones if
  // they were not cleared.
  if (GameData* data = gameData()) data->globalActions.clear();
}

void BaseGameManager::SetTargetFramerate() {
  GameData* data = gameData();
  const std::int32_t rate = data != nullptr ? F::ValueOr(data->targetFrameRate, 0) : 0;
  // Zero stands for missing game data, a missing variable or a value of 0; the previous frame rate
  // then stays in force.
  if (rate == 0) {
    engine::Log::Warning("gameData.targetFrameRate.value is not valid!", this);
    return;
  }
  engine::Time::Current().SetTargetFrameRate(rate);
}

void BaseGameManager::LevelDuration() {
  GameData* data = gameData();
  if (data == nullptr || !data->IsPlaying() || !data->levelDuration.Exists()) return;
  // Unscaled, so slow motion does not shorten the measured time. A 0.25 second frame is dropped in
  // the editor and counted elsewhere.
  const double frame = engine::Time::Current().UnscaledDeltaTime();
  if (engine::Application::Current().IsEditor() && frame > kEditorMaxFrame) return;
  data->levelDuration->value(data->levelDuration->value() + static_cast<float>(frame));
}

void BaseGameManager::MainMenu() {
  GameData* data = gameData();
  if (data == nullptr) return;
  F::Assign(data->gameState, GameState::Menu);
  F::Assign(data->levelState, LevelState::Startup);
  F::Assign(data->levelDuration, 0.0f);
  SetLoopCount();
  F::Raise(data->onMainMenu);
  // At startup both flags are needed; once _gameStarted is true, skipMainMenu alone is enough. The
  // Menu state and onMainMenu have been published by then in either case.
  const bool skip = F::ValueOr(data->skipMainMenu, false) &&
                    (_gameStarted || F::ValueOr(data->skipMainMenuOnStartup, false));
  if (skip) {
    StartLevel();
    F::Assign(data->menuState, MenuState::Game);
  } else {
    F::Assign(data->menuState, MenuState::Main);
  }
}

void BaseGameManager::StartLevel() {
  ResetLevelData();
  GameData* data = gameData();
  if (data == nullptr) return;
  engine::SettingsStore& store = engine::SettingsStore::Current();
  // Settles the level finished before this one. Example: a first start stores 0 under the scene
  // name, LevelComplete or SkipLevel remembers that name, and the next StartLevel turns the 0 into
  // 2 and reports it. A number other than 0 is left alone.
  if (store.HasKey(kPreviousLevelCompletionKey)) {
    const std::string previous = store.GetString(kPreviousLevelCompletionKey);
    if (store.GetInt(previous) == 0) {
      store.SetInt(previous, 2);
      if (OnLevelCompletion.HasSubscribers()) OnLevelCompletion.Raise(previous, 2);
    }
  }
  const std::string current = CurrentLevelSceneName(*data);
  // A level seen before keeps its number, so a replay does not set a 2 back to 0.
  if (!current.empty() && !store.HasKey(current)) {
    store.SetInt(current, 0);
    if (OnLevelCompletion.HasSubscribers()) OnLevelCompletion.Raise(current, 0);
  }
  // LevelComplete raises levelNumber, for example from 7 to 8; RetryLevel uses this copy to return
  // to 7.
  _previousLevelNumber = F::ValueOr(data->levelNumber, 0);
}

void BaseGameManager::ResetLevelData() {
  GameData* data = gameData();
  if (data == nullptr) return;
  F::Assign(data->levelDuration, 0.0f);
  F::Assign(data->levelProgression, 0.0f);
  F::Assign(data->diamondsLevelCount, 0);
  F::Assign(data->diamondsMultiplicator, 1);
  data->winner = nullptr;
  _levelCompletion = false;
  _levelEnded = false;
  F::Assign(data->levelState, LevelState::Ongoing);
  // Counts and flags are reset before this, so listeners that hear Playing find the new round's
  // starting values; from here on IsPlaying lets the timer and triggers work.
  F::Assign(data->gameState, GameState::Playing);
  F::Raise(data->onLevelStart);
  SetLoopCount();
}

// The result is marked before LevelEnd runs, so a result call made from an
// end-of-level listener only reaches the (then finished) LevelEnd.
void BaseGameManager::LevelFail(bool endLevel) {
  // The first result stands: after a fail with endLevel false, a later LevelComplete just ends the
  // level as failed.
  if (_levelCompletion) {
    LevelEnd();
    return;
  }
  GameData* data = gameData();
  if (data == nullptr) return;
  const std::shared_ptr<GameInstance> record = data->gameInstance;
  if (record) record->isLevelWon = false;
  F::Assign(data->levelState, LevelState::Ending);
  if (failResetDiamondMultiplicator) F::Assign(data->diamondsMultiplicator, 1);
  if (record) ++record->consecutiveFailCount;
  F::Add(data->failCount, 1);
  _levelCompletion = true;
  if (endLevel) LevelEnd();
}

void BaseGameManager::LevelComplete(bool endLevel) {
  if (_levelCompletion) {
    LevelEnd();
    return;
  }
  GameData* data = gameData();
  if (data == nullptr) return;
  const std::shared_ptr<GameInstance> record = data->gameInstance;
  if (record) record->isLevelWon = true;
  F::Assign(data->levelState, LevelState::Ending);
  F::Add(data->levelNumber, 1);
  if (record) record->consecutiveFailCount = 0;
  F::Add(data->winCount, 1);
  // A winner set earlier in the round is kept; otherwise the player takes the place.
  if (!data->winner.Exists() && data->player.Exists()) data->winner = data->player;
  const std::string current = CurrentLevelSceneName(*data);
  if (!current.empty()) engine::SettingsStore::Current().SetString(kPreviousLevelCompletionKey, current);
  _levelCompletion = true;
  if (endLevel) LevelEnd();
}

void BaseGameManager::LevelEnd() {
  if (_levelEnded) return;
  // Set before the payout so that repeated or nested calls cannot pay the bonus twice.
  _levelEnded = true;
  GameData* data = gameData();
  if (data == nullptr) return;
  // Paid first, so listeners of the end states and events read the final counts.
  AddDiamondsMultiplicator();
  F::Assign(data->levelState, LevelState::Finished);
  F::Assign(data->gameState, GameState::Menu);
  const std::shared_ptr<GameInstance> record = data->gameInstance;
  if (record && record->isLevelWon) {
    F::Assign(data->menuState, MenuState::EndComplete);
    F::Raise(data->onLevelComplete);
  } else {
    F::Assign(data->menuState, MenuState::EndFail);
    F::Raise(data->onLevelFail);
  }
  F::Raise(data->onLevelEnd);
}

void BaseGameManager::AddDiamondsMultiplicator() {
  GameData* data = gameData();
  if (data == nullptr) return;
  const std::int32_t multiplier = F::ValueOr(data->diamondsMultiplicator, 0);
  if (multiplier < 2) return;
  DiamondsManager* diamonds = nullptr;
  if (data->TryGetManager(diamonds)) diamonds->startDelay = 1.0f;
  const std::int32_t level = F::ValueOr(data->diamondsLevelCount, 0);
  // Collected diamonds were already added to both counts on pickup, so just the extra is paid: 12
  // diamonds at 3 give 36 - 12 = 24, and the level count goes to 36. The level is widened to 64
  // bits before the negation, which would overflow for the smallest 32-bit value.
  const std::int32_t bonus = F::WrapSum(F::WrapProduct(level, multiplier), -static_cast<std::int64_t>(level));
  F::Add(data->diamondsOverallCount, bonus);
  F::Add(data->diamondsLevelCount, bonus);
}

void BaseGameManager::ReloadLevel() {
  GameData* data = gameData();
  if (data == nullptr) return;
  LevelManager* levels = nullptr;
  if (data->TryGetManager(levels)) levels->ReloadLevel(nullptr, 0.0f);
  ResetLevelData();
}

void BaseGameManager::RetryLevel() {
  if (GameData* data = gameData()) F::Assign(data->levelNumber, _previousLevelNumber);
  MainMenu();
}

void BaseGameManager::SkipLevel() {
  GameData* data = gameData();
  if (data == nullptr) return;
  if (data->gameInstance) data->gameInstance->consecutiveFailCount = 0;
  const std::string current = CurrentLevelSceneName(*data);
  if (!current.empty()) engine::SettingsStore::Current().SetString(kPreviousLevelCompletionKey, current);
  F::Add(data->levelNumber, 1);
  MainMenu();
}

void BaseGameManager::SetLoopCount() {
  GameData* data = gameData();
  if (data == nullptr) return;
  LevelList* levels = data->levels.Get();
  if (levels == nullptr || levels->loopingLevels.empty()) return;
  const std::int64_t number = F::ValueOr(data->levelNumber, std::int64_t{0});
  const auto length = static_cast<std::int64_t>(levels->loopingLevels.size());
  // Levels count from 1, hence the subtraction: with 10 looping levels, 1 to 10 give 0 and 11 to
  // 20 give 1. An empty list was turned away above, which keeps the divisor from being zero.
  levels->loopCount = static_cast<int>((number - 1) / length);
  F::Assign(data->levelsLoopCount, levels->loopCount);
}

void BaseGameManager::ResetData() {
  engine::SettingsStore::Current().DeleteAll();
  for (VeskDataAsset* asset : VeskUtilities::FindUnloadedObjectsOfType<VeskDataAsset>()) {
    if (dynamic_cast<VeskEvent*>(asset) != nullptr) continue;
    asset->ResetRuntimeToDefault();
    asset->Load();
    // Listeners run while assets later in the list may still hold their old values; onResetData is
    // raised after the whole list.
    asset->Dispatch();
  }
  GameData* data = gameData();
  if (data == nullptr) return;
  F::Raise(data->onResetData);
  F::Assign(data->menuState, MenuState::Main);
}

}  // namespace vesk
