/*
 * Publishes the level list's fields by name, links the list to the game data and hands out a
 * refresh signal kept in the current engine's state. Activate is what makes a list the one in use:
 * it writes the list into the game data's `levels`, replacing the list named there before.
 */
#include "game/LevelList.h"

#include "engine/core/Engine.h"
#include "game/BaseGameData.h"

namespace vesk {

namespace {
struct LevelListStatics {
  VeskSignal<> onRefresh;
};
}  // namespace

VeskSignal<>& LevelList::OnRefresh() { return engine::Engine::Current()->State<LevelListStatics>().onRefresh; }

// The private `gameData` handle is left out: it is found at run time by GetGameData.
void LevelList::DeclareFields(engine::FieldListBuilder& f) {
  f.Add("mainScene", &LevelList::mainScene);
  f.Add("overrideOnboardingByReference", &LevelList::overrideOnboardingByReference);
  f.Add("onboardingReference", &LevelList::onboardingReference);
  f.Add("onboardingLevels", &LevelList::onboardingLevels);
  f.Add("shuffle", &LevelList::shuffle);
  f.Add("shuffleFirstLoop", &LevelList::shuffleFirstLoop);
  f.Add("shuffleInEditor", &LevelList::shuffleInEditor);
  f.Add("overrideLoopingByReference", &LevelList::overrideLoopingByReference);
  f.Add("loopingReference", &LevelList::loopingReference);
  f.Add("loopCount", &LevelList::loopCount);
  f.Add("loopingLevels", &LevelList::loopingLevels);
  f.Add("automaticEnvironmentLoading", &LevelList::automaticEnvironmentLoading);
  f.Add("overrideZoningLevelsCount", &LevelList::overrideZoningLevelsCount);
  f.Add("zoningLevelsCount", &LevelList::zoningLevelsCount);
  f.Add("overrideEnvironmentByReference", &LevelList::overrideEnvironmentByReference);
  f.Add("environmentReference", &LevelList::environmentReference);
  f.Add("environmentScenes", &LevelList::environmentScenes);
  f.Add("forcedLevel", &LevelList::forcedLevel);
  f.Add("forcedEnvironment", &LevelList::forcedEnvironment);
  f.Add("excludedLevels", &LevelList::excludedLevels);
  f.Add("_initialLoopingLevels", &LevelList::_initialLoopingLevels);
  f.Add("_initialOnboardingLevels", &LevelList::_initialOnboardingLevels);
  f.Add("_initialEnvironmentScenes", &LevelList::_initialEnvironmentScenes);
}

void LevelList::GetGameData() { gameData = BaseGameData::Instance(); }

void LevelList::Activate() {
  // The handle is kept between calls and looked up again only when its target does not exist, for
  // example on the first call. If the lookup finds none, Get below yields null and `levels` is not
  // written.
  if (!gameData.Exists()) GetGameData();
  if (BaseGameData* data = gameData.Get()) data->levels = this;
}

}  // namespace vesk
