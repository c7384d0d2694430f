/*
 * Lists the game data's fields for the designer data, finds the shared asset, repairs a stored
 * level number after loading and answers simple state questions. Components reach shared state
 * through the handles here, so the queries first test that the handle resolves. Instance keeps its
 * result in per-engine statics, while the action registry sits in the asset itself;
 * BaseGameManager empties that registry when it wakes and when it is removed.
 */
#include "game/BaseGameData.h"

#include "characters/BaseCharacterController.h"
#include "devtools/tuning/TweakProfile.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/SettingsStore.h"
#include "feedback/FeedbacksList.h"
#include "game/LevelList.h"
#include "ui/UITheme.h"
#include "ui/UsernamesAndFlags.h"
#include "variables/VeskBool.h"
#include "variables/VeskEvent.h"
#include "variables/VeskFloat.h"
#include "variables/VeskGameState.h"
#include "variables/VeskInt.h"
#include "variables/VeskLayerMask.h"
#include "variables/VeskLevelState.h"
#include "variables/VeskMenuState.h"
#include "variables/VeskSceneReference.h"
#include "variables/VeskVector2.h"

namespace vesk {

// The quoted names are typed by hand, so renaming a member does not rename its entry.
// globalActions and the manager cache are left out because they exist at run time only; a new
// designer-set field needs a line here.
void BaseGameData::DeclareFields(engine::FieldListBuilder& f) {
  f.Add("gameState", &BaseGameData::gameState);
  f.Add("menuState", &BaseGameData::menuState);
  f.Add("levelState", &BaseGameData::levelState);
  f.Add("targetFrameRate", &BaseGameData::targetFrameRate);
  f.Add("energySaving", &BaseGameData::energySaving);
  f.Add("winCount", &BaseGameData::winCount);
  f.Add("failCount", &BaseGameData::failCount);
  f.Add("diamondsOverallCount", &BaseGameData::diamondsOverallCount);
  f.Add("diamondsLevelCount", &BaseGameData::diamondsLevelCount);
  f.Add("diamondsMultiplicator", &BaseGameData::diamondsMultiplicator);
  f.Add("onGameQuit", &BaseGameData::onGameQuit);
  f.Add("onResetData", &BaseGameData::onResetData);
  f.Add("onGameStart", &BaseGameData::onGameStart);
  f.Add("onLevelStart", &BaseGameData::onLevelStart);
  f.Add("onLevelComplete", &BaseGameData::onLevelComplete);
  f.Add("onLevelEnd", &BaseGameData::onLevelEnd);
  f.Add("onLevelFail", &BaseGameData::onLevelFail);
  f.Add("onLevelLoaded", &BaseGameData::onLevelLoaded);
  f.Add("onMainMenu", &BaseGameData::onMainMenu);
  f.Add("feedbacks", &BaseGameData::feedbacks);
  f.Add("screenshakeEnabled", &BaseGameData::screenshakeEnabled);
  f.Add("vibrationEnabled", &BaseGameData::vibrationEnabled);
  f.Add("soundEnabled", &BaseGameData::soundEnabled);
  f.Add("playerLayerMask", &BaseGameData::playerLayerMask);
  f.Add("walkableLayerMask", &BaseGameData::walkableLayerMask);
  f.Add("groundLayerMask", &BaseGameData::groundLayerMask);
  f.Add("levelNumber", &BaseGameData::levelNumber);
  f.Add("levelDuration", &BaseGameData::levelDuration);
  f.Add("levelProgression", &BaseGameData::levelProgression);
  f.Add("levelsLoopCount", &BaseGameData::levelsLoopCount);
  f.Add("zoningLevelsCount", &BaseGameData::zoningLevelsCount);
  f.Add("isLoadingLevel", &BaseGameData::isLoadingLevel);
  f.Add("canEndLevel", &BaseGameData::canEndLevel);
  f.Add("levelCurrentScene", &BaseGameData::levelCurrentScene);
  f.Add("environmentCurrentScene", &BaseGameData::environmentCurrentScene);
  f.Add("levels", &BaseGameData::levels);
  f.Add("player", &BaseGameData::player);
  f.Add("winner", &BaseGameData::winner);
  f.Add("shopPrice", &BaseGameData::shopPrice);
  f.Add("shopPriceFactor", &BaseGameData::shopPriceFactor);
  f.Add("touchDown", &BaseGameData::touchDown);
  f.Add("touchPositionScreen", &BaseGameData::touchPositionScreen);
  f.Add("touchInitialPositionScreen", &BaseGameData::touchInitialPositionScreen);
  f.Add("touchPositionViewport", &BaseGameData::touchPositionViewport);
  f.Add("touchInitialPositionViewport", &BaseGameData::touchInitialPositionViewport);
  f.Add("touchDeltaPosition", &BaseGameData::touchDeltaPosition);
  f.Add("touchDeltaPositionScreen", &BaseGameData::touchDeltaPositionScreen);
  f.Add("onTouchBegan", &BaseGameData::onTouchBegan);
  f.Add("onTouchMoved", &BaseGameData::onTouchMoved);
  f.Add("onTouchEnded", &BaseGameData::onTouchEnded);
  f.Add("skipMainMenu", &BaseGameData::skipMainMenu);
  f.Add("skipMainMenuOnStartup", &BaseGameData::skipMainMenuOnStartup);
  f.Add("UITheme", &BaseGameData::UITheme);
  f.Add("icon", &BaseGameData::icon);
  f.Add("usernamesAndFlags", &BaseGameData::usernamesAndFlags);
  f.Add("isLoadingRemoteVariables", &BaseGameData::isLoadingRemoteVariables);
  f.Add("hasLoadedRemoteVariables", &BaseGameData::hasLoadedRemoteVariables);
  f.Add("canBendLevel", &BaseGameData::canBendLevel);
  f.Add("IsQuitting", &BaseGameData::IsQuitting);
  f.Add("tweakProfile", &BaseGameData::tweakProfile);
}

// Requires a current engine context, since the cache lives in its state. The search runs on the
// first call and again after the cached asset is gone.
BaseGameData* BaseGameData::Instance() {
  Statics& state = engine::Engine::Current()->State<Statics>();
  if (BaseGameData* cached = state.instance.Get()) return cached;
  const std::vector<BaseGameData*> all = engine::Object::FindAllObjectsOfType<BaseGameData>();
  // Storing null for an empty search leaves the cache unset, so the next call searches again and
  // can find an asset loaded in the meantime.
  state.instance = all.empty() ? nullptr : all.front();
  return state.instance.Get();
}

void BaseGameData::OnAssetEnabled() {
  VeskInt* number = levelNumber.Get();
  // Variables of another type are left alone, since the repair concerns a number kept in the
  // settings store.
  if (number == nullptr || number->type != VeskDataAsset::VeskVarType::SmartSaved) return;
  // A number such as 7 leaves here untouched, while 0 or -3 goes on to the repair; in the editor
  // the value is kept whatever it is.
  if (engine::Application::Current().IsEditor() || number->_runtimeValue >= 1) return;
  // Without a stored key the low number did not come from the settings, so it stays as it is.
  if (!engine::SettingsStore::Current().HasKey(number->StoreKey())) return;
  engine::Log::Warning("The saved level number " + std::to_string(number->_runtimeValue) + " under " +
                           number->StoreKey() + " is below 1; level 1 is played",
                       number);
  // Set after the warning, which quotes the old number, and written directly to the field, so the
  // value setter does not run; Save then puts the 1 in the store.
  number->_runtimeValue = 1;
  number->Save();
}

bool BaseGameData::IsPlaying() const { return gameState.Exists() && gameState->value() == GameState::Playing; }

bool BaseGameData::IsMenu() const { return gameState.Exists() && gameState->value() == GameState::Menu; }

void BaseGameData::RegisterAction(const std::string& name, Action action) {
  // A linear search by exact name; on a match the new action is dropped without a message. Because
  // BaseGameManager clears the list, a name is free again after that.
  for (const auto& entry : globalActions) {
    if (entry.first == name) return;
  }
  globalActions.emplace_back(name, std::move(action));
}

}  // namespace vesk
