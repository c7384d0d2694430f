#pragma once
// One contestant of the diving contest: it spawns the contestant's divers
// one after another on its springboards, counts the points and ends the
// level through the game manager when they reach `firstTo`. Index 0 is the
// player's platform ("You"); any other index is an opponent's, which sets up
// its computer opponent (name, aim scatter) when matchmaking starts.
//
// Delayed steps (the 3 s replacement of an old diver by dummies) hold their
// targets weakly and do nothing once those are gone. The matchmaking
// routine runs on this component and stops with it.
//
// Thread: main thread only.

#include <string>
#include <vector>

#include "characters/CharacterController.h"
#include "engine/core/CallbackList.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class DivingPlatform : public VeskBehavior {
 public:
  // Template of one dummy body (a Dummy with its mesh components). Copied
  // without the pool: dummies are placed by world pose and lose parts.
  engine::Handle<engine::GameObject> dummyPrefab;
  // Template of one diver, its CharacterController on the root. Copied
  // without the pool: each dive needs a fresh diver placed by world pose.
  engine::Handle<engine::GameObject> prefab;
  // 0: the player's platform; any other value: an opponent's. Key in the
  // per-run record's `platforms`.
  int playerIndex = 0;
  int score = 0;
  // Points needed to win; written to the game data's firstTo at wake.
  int goal = 0;
  int maxTries = 0;
  int tries = 0;
  // The next diver stands on springboards[score mod count].
  std::vector<engine::Handle<engine::GameObject>> springboards;
  // The current diver; none before the first spawn.
  engine::Handle<CharacterController> character;
  // A point was scored since the last respawn.
  bool scored = false;
  // Invoked after every point.
  engine::CallbackList<> onScoreChange;
  std::string username;
  int winStreak = 0;
  // The opponent's aim scatter: radius of the random offset, world units.
  float randomness = 0.0f;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Spawns the next diver (nothing once the platform has won or when its
  // springboard is missing) and schedules the old one's replacement.
  void Respawn();
  // Registers in the per-run record under playerIndex unless a live
  // platform holds that index.
  void Add();
  // The opponent's matchmaking: 1 to 2 s of game time, then name, skill,
  // first diver, level start and the Game screen.
  engine::Routine Create();
  // One point for this platform; ends the level at firstTo.
  void Score();

 protected:
  void Wake() override;

 private:
  void StartCreate();
  void StartLevelOnMatchmaking();
  // The delayed step of Respawn: the old diver's skinned meshes become a
  // chain of dummies and the diver goes.
  void ReplaceByDummies(CharacterController& oldDiver);
  int FirstTo() const;
};

}  // namespace vesk
