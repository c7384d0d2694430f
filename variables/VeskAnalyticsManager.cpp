/*
 * Binds to the level events at start and turns each one into a call on the kit, with a further
 * duration event on the analytics service when a level ends. Fail and completion share one path
 * and differ only in a flag. Game data is fetched anew as each event arrives, so the values sent
 * are those current at that moment.
 */
#include "variables/VeskAnalyticsManager.h"

#include <algorithm>
#include <cctype>

#include "engine/services/Culture.h"
#include "engine/services/Services.h"
#include "game/FlowVariables.h"
#include "game/GameData.h"
#include "variables/AnalyticsService.h"
#include "variables/Lumakit.h"
#include "variables/VeskEvent.h"
#include "variables/VeskFloat.h"
#include "variables/VeskInt.h"
#include "variables/VeskSceneReference.h"

namespace vesk {

namespace {

std::string LevelNumberText(const GameData& data) {
  // Falls back to 0, so the kit is still given a number when the variable has no value.
  return engine::Services::Current().Culture().Current().ToString(
      FlowVariables::ValueOr(data.levelNumber, std::int32_t{0}));
}

}  // namespace

void VeskAnalyticsManager::Start() {
  GameData* data = gameData();
  if (data == nullptr) return;
  if (VeskEvent* start = data->onLevelStart.Get()) start->BindListener(this, &VeskAnalyticsManager::OnLevelStarted);
  if (VeskEvent* fail = data->onLevelFail.Get()) fail->BindListener(this, &VeskAnalyticsManager::OnLevelFailed);
  if (VeskEvent* complete = data->onLevelComplete.Get()) {
    complete->BindListener(this, &VeskAnalyticsManager::OnLevelCompleted);
  }
}

std::string VeskAnalyticsManager::DurationEventName(const std::string& sceneName, const std::string& outcome) {
  std::string compact = sceneName;
  // The cast is needed because isspace is undefined for negative values, which a plain char can
  // hold. "Ice Cave 2" with "Fail" gives "LevelDuration:Testing:IceCave2:Fail".
  std::erase_if(compact, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
  return "LevelDuration:Testing:" + compact + ":" + outcome;
}

void VeskAnalyticsManager::OnLevelStarted() {
  const GameData* data = gameData();
  Lumakit* kit = Lumakit::Installed();
  if (data != nullptr && kit != nullptr) kit->OnGameStarted(LevelNumberText(*data));
}

void VeskAnalyticsManager::OnLevelFailed() { Finished(false); }
void VeskAnalyticsManager::OnLevelCompleted() { Finished(true); }

void VeskAnalyticsManager::Finished(bool levelComplete) {
  const GameData* data = gameData();
  if (data == nullptr) return;
  if (Lumakit* kit = Lumakit::Installed()) {
    kit->OnGameFinished(levelComplete, FlowVariables::ValueOr(data->diamondsLevelCount, std::int32_t{0}),
                        LevelNumberText(*data), nullptr);
  }
  if (AnalyticsService* service = AnalyticsService::Installed()) {
    const VeskSceneReference* scene = data->levelCurrentScene.Get();
    // Without a scene variable the name part is empty, but the duration is still sent.
    const std::string name = scene != nullptr ? scene->value().sceneName : std::string();
    service->NewDesignEvent(DurationEventName(name, levelComplete ? "Complete" : "Fail"),
                            FlowVariables::ValueOr(data->levelDuration, 0.0f));
  }
}

}  // namespace vesk
