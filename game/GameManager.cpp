/*
 * Publishes the manager through the game data and clears the platform map whenever level data is
 * reset.
 */
#include "game/GameManager.h"

#include "game/GameData.h"
#include "game/GameInstance.h"

namespace vesk {

void GameManager::Wake() {
  // Stored before the base class wakes, so code run from there already finds the manager.
  if (GameData* data = gameData()) data->gameManager = this;
  BaseGameManager::Wake();
}

void GameManager::ResetLevelData() {
  if (const std::shared_ptr<GameInstance> record = gameInstance()) record->platforms = {};
  BaseGameManager::ResetLevelData();
}

}  // namespace vesk
