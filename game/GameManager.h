#pragma once
// The game's game manager: stores itself in the game data when it wakes and
// gives each level a fresh platform map.
//
// Thread: main thread only.

#include "engine/core/FieldList.h"
#include "game/BaseGameManager.h"

namespace vesk {

class GameManager : public BaseGameManager {
 public:
  static void DeclareFields(engine::FieldListBuilder& f) { BaseGameManager::DeclareFields(f); }

  void ResetLevelData() override;

 protected:
  void Wake() override;
};

}  // namespace vesk
