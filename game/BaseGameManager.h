#pragma once
// The main scene's component that alone moves the game and level states of
// the game data: it sets the run up when it wakes, sends the game to the
// main menu, starts a level, gives it its result, ends it (diamond
// multiplier, end screen, result events), counts its play time, and offers
// the actions the interface, the debug menu, the platforms and the divers
// call. Every write notifies its listeners at once, so the order of writes
// and raises in each action is part of its contract; listeners may re-enter
// the actions, and the per-level guards end a level at most once.
//
// Variables the game data lacks are done without. The manager owns nothing
// but its flags; the game data owns the per-run record.
//
// Thread: main thread only.

#include <string>

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "framework/VeskBehavior.h"
#include "variables/VeskSignal.h"

namespace vesk {

class BaseGameManager : public VeskBehavior {
 public:
  // The game manager that woke last (per engine context); it keeps its
  // value after that manager is destroyed (a weak handle: then null).
  static BaseGameManager* Instance();

  // Raised by StartLevel's completion bookkeeping with a level's scene name
  // and its new status (0 started, 2 won or skipped).
  VeskSignal<const std::string&, int> OnLevelCompletion;
  // LevelFail puts the diamond multiplier back to 1.
  bool failResetDiamondMultiplicator = true;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Empties the game data's global actions; registers none.
  virtual void RegisterActions();
  virtual void MainMenu();
  // Per-frame hook for subclasses; empty here.
  virtual void RefreshGameData() {}
  // Adds the frame's unscaled time to levelDuration while playing (in the
  // editor, frames longer than 0.1 s are not counted).
  virtual void LevelDuration();
  virtual void StartLevel();
  virtual void ResetLevelData();
  // Two-step results: the first call gives the level its result and, with
  // `endLevel`, ends it; any later call only runs LevelEnd.
  virtual void LevelFail(bool endLevel);
  virtual void LevelComplete(bool endLevel);
  // Once per level.
  virtual void LevelEnd();
  virtual void ReloadLevel();
  virtual void RetryLevel();
  virtual void SkipLevel();
  virtual void SetLoopCount();
  virtual void AddDiamondsMultiplicator();
  // Erases all player data: the settings store, then every variable back to
  // its default (or remote choice) with its listeners told.
  virtual void ResetData();

  // Applies targetFrameRate to the engine; 0 is refused with a warning.
  void SetTargetFramerate();

 protected:
  void Wake() override;
  void Start() override;
  void Update() override;
  void OnRemoved() override;

  int _previousLevelNumber = 0;
  bool _gameStarted = false;
  bool _levelCompletion = false;
  bool _levelEnded = false;

 private:
  struct Statics {
    engine::Handle<BaseGameManager> instance;
  };
};

}  // namespace vesk
