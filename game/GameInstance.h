#pragma once
// The per-run record the game manager creates and the contest's objects
// fill while a level runs. The game data holds the current one under shared
// ownership, so a replaced record lives on while anything still uses it.
// References are weak handles: a destroyed entry reads as absent.
//
// Thread: main thread only.

#include <map>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/rendering/Sprite.h"

namespace vesk {

class AnalyticsLevelData;
class CharacterController;
class DivingPlatform;
class GoalTarget;
class Spline;
class Water;

class GameInstance {
 public:
  // The divers by side: 0 the player's, 1 the opponent's.
  std::map<int, engine::Handle<CharacterController>> players;
  // The diving platforms by player index (0 the player's).
  std::map<int, engine::Handle<DivingPlatform>> platforms;
  // The current attempt's analytics record, new at each level start.
  std::shared_ptr<AnalyticsLevelData> analyticsLevelData;
  engine::Handle<Water> water;
  // The result of the level that is ending.
  bool isLevelWon = false;
  // Levels lost in a row.
  int consecutiveFailCount = 0;
  // Nothing sets it: false for the whole run.
  bool isMultiplayerLevel = false;
  std::string botUsername;
  engine::Handle<engine::Sprite> botFlag;
  engine::Handle<Spline> levelSpline;
  engine::Handle<GoalTarget> goalTarget;
};

}  // namespace vesk
