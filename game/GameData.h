#pragma once
// The game's game-data asset: BaseGameData plus the contest's variables and
// events, the game manager's entry and the per-run record.
//
// Thread: main thread only.

#include <memory>
#include <string>

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "game/BaseGameData.h"
#include "game/GameInstance.h"

namespace vesk {

class GameManager;
class VeskGameplayState;

class GameData : public BaseGameData {
 public:
  explicit GameData(std::string name = {}) : BaseGameData(std::move(name)) {}

  // The per-run record; replaced when the game manager wakes and when it is
  // destroyed. Shared: a replaced record lives on while anything holds it.
  std::shared_ptr<GameInstance> gameInstance = std::make_shared<GameInstance>();
  engine::Handle<VeskFloat> targetWinrate;
  engine::Handle<VeskInt> gameplaySequence;
  engine::Handle<VeskInt> firstTo;
  engine::Handle<VeskInt> instructions;
  engine::Handle<VeskGameplayState> gameplayState;
  engine::Handle<VeskEvent> startMatchmaking;
  engine::Handle<VeskEvent> onPlayerRespawn;
  engine::Handle<VeskEvent> onPlayerScoreAndRespawn;
  // The game manager stores itself here when it wakes.
  engine::Handle<GameManager> gameManager;
  engine::Handle<VeskBool> trees;

  static void DeclareFields(engine::FieldListBuilder& f);
};

}  // namespace vesk
