/*
 * Lists the contest's game-data references by name after those of the base class.
 */
#include "game/GameData.h"

#include "game/GameManager.h"
#include "variables/VeskBool.h"
#include "variables/VeskEvent.h"
#include "variables/VeskFloat.h"
#include "variables/VeskGameplayState.h"
#include "variables/VeskInt.h"

namespace vesk {

void GameData::DeclareFields(engine::FieldListBuilder& f) {
  // The per-run record `gameInstance` is not listed below, as it is created in code. `gameManager`
  // is listed, but the manager overwrites it when it wakes.
  BaseGameData::DeclareFields(f);
  f.Add("targetWinrate", &GameData::targetWinrate);
  f.Add("gameplaySequence", &GameData::gameplaySequence);
  f.Add("firstTo", &GameData::firstTo);
  f.Add("instructions", &GameData::instructions);
  f.Add("gameplayState", &GameData::gameplayState);
  f.Add("startMatchmaking", &GameData::startMatchmaking);
  f.Add("onPlayerRespawn", &GameData::onPlayerRespawn);
  f.Add("onPlayerScoreAndRespawn", &GameData::onPlayerScoreAndRespawn);
  f.Add("gameManager", &GameData::gameManager);
  f.Add("trees", &GameData::trees);
}

}  // namespace vesk
