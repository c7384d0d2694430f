#pragma once
// The designers' data asset that names the main scene, the onboarding
// levels (played once, in order), the looping levels (repeated without end,
// reordered per loop count by the level manager), one environment scene per
// zone, and a forced level and environment. The active list is the one the
// game data's `levels` names; a list makes itself active through Activate.
//
// The lists are plain values owned by the asset. `_initialLoopingLevels`
// holds the designers' order of `loopingLevels` (the same scenes): every
// shuffle starts from it and the level manager puts it back when it goes.
//
// Thread: main thread only.

#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "variables/SceneReference.h"
#include "variables/VeskSignal.h"

namespace vesk {

class BaseGameData;

class LevelList : public engine::Object {
 public:
  explicit LevelList(std::string name = {}) : engine::Object(std::move(name)) {}

  // Declared for the designers' tools; nothing at run time raises it.
  // Per engine context.
  static VeskSignal<>& OnRefresh();

  SceneReference mainScene;
  bool overrideOnboardingByReference = false;
  engine::Handle<LevelList> onboardingReference;
  std::vector<SceneReference> onboardingLevels;
  bool shuffle = false;
  bool shuffleFirstLoop = false;
  bool shuffleInEditor = false;
  bool overrideLoopingByReference = false;
  engine::Handle<LevelList> loopingReference;
  // (levelNumber - 1) div the looping list's length; written by the game
  // manager, read by the shuffle and by analytics.
  int loopCount = 0;
  std::vector<SceneReference> loopingLevels;
  bool automaticEnvironmentLoading = true;
  bool overrideZoningLevelsCount = false;
  // Levels per zone while overrideZoningLevelsCount is set.
  int zoningLevelsCount = 5;
  bool overrideEnvironmentByReference = false;
  engine::Handle<LevelList> environmentReference;
  std::vector<SceneReference> environmentScenes;
  // A non-empty path replaces every level (environment) a load chooses.
  SceneReference forcedLevel;
  SceneReference forcedEnvironment;
  std::vector<SceneReference> excludedLevels;
  std::vector<SceneReference> _initialLoopingLevels;
  std::vector<SceneReference> _initialOnboardingLevels;
  std::vector<SceneReference> _initialEnvironmentScenes;

  static void DeclareFields(engine::FieldListBuilder& f);

  // gameData := BaseGameData::Instance().
  void GetGameData();
  // Makes this list the game data's `levels` (finding the game data first
  // when none is known); nothing without a game data.
  void Activate();

 private:
  engine::Handle<BaseGameData> gameData;
};

}  // namespace vesk
