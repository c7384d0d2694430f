/*
 * The common part of the post-process records: timing and easing fields, a list of named override
 * switches, and the hand-over of both steps to the scene's PostProcessManager. It also gives
 * access to the camera's authored volume profile and can ask the manager to reset the camera's
 * settings. The switches are searched in order by key, and the first match counts.
 */
#include "feedback/PostProcessData.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/rendering/Volume.h"
#include "feedback/PostProcessManager.h"

namespace vesk {

void PostProcessData::DeclareFields(engine::FieldListBuilder& f) {
  FeedbackData::DeclareFields(f);
  f.Add("overrideStates", &PostProcessData::overrideStates);
  f.Add("resetSettings", &PostProcessData::resetSettings);
  f.Add("instantStart", &PostProcessData::instantStart);
  f.Add("startDuration", &PostProcessData::startDuration);
  f.Add("startEase", &PostProcessData::startEase);
  f.Add("hasEnd", &PostProcessData::hasEnd);
  f.Add("instantEnd", &PostProcessData::instantEnd);
  f.Add("endDuration", &PostProcessData::endDuration);
  f.Add("endEase", &PostProcessData::endEase);
  f.Add("hasDuration", &PostProcessData::hasDuration);
  f.Add("duration", &PostProcessData::duration);
  f.Add("timeScaleIndependent", &PostProcessData::timeScaleIndependent);
}

// The result is null when the engine context, the camera or its volume is missing, so callers have
// to check it.
engine::VolumeProfile* PostProcessData::AuthoredProfile() {
  // Records may be made where no engine context runs (designer tools):
  // they keep their class defaults there.
  if (engine::Engine::Current() == nullptr) return nullptr;
  engine::Camera* camera = PostProcessManager::Camera();
  if (camera == nullptr) return nullptr;
  const engine::Volume* volume = camera->GetComponent<engine::Volume>();
  return volume != nullptr ? volume->SharedProfile() : nullptr;
}

void PostProcessData::ResetCameraSettings() {
  if (engine::Engine::Current() == nullptr) return;
  // Searches the scene for the manager instead of asking the game data, so it needs no dispatch;
  // without a manager nothing happens.
  if (auto* manager = engine::FindObjectOfType<PostProcessManager>()) manager->ResetCameraSettings(this);
}

void PostProcessData::EnableAll() {
  for (OverrideState& state : overrideStates) state.Value = true;
}

void PostProcessData::DisableAll() {
  for (OverrideState& state : overrideStates) state.Value = false;
}

// Appends without looking for the key. After a second Add of one key, GetValue and SetValue still
// reach only the first entry, while EnableAll and DisableAll change both.
void PostProcessData::Add(std::string key, bool value) { overrideStates.push_back({std::move(key), value}); }

bool PostProcessData::ContainsKey(std::string_view key) const {
  return std::any_of(overrideStates.begin(), overrideStates.end(),
                     [key](const OverrideState& state) { return state.Key == key; });
}

// An unknown key reads as false, just like one that is switched off; ContainsKey tells the two
// apart.
bool PostProcessData::GetValue(std::string_view key) const {
  for (const OverrideState& state : overrideStates) {
    if (state.Key == key) return state.Value;
  }
  return false;
}

// An unknown key is ignored and not added.
void PostProcessData::SetValue(std::string_view key, bool value) {
  for (OverrideState& state : overrideStates) {
    if (state.Key == key) {
      state.Value = value;
      return;
    }
  }
}

void PostProcessData::PreExecute(BaseGameData* gameData, FeedbackType feedbackType) {
  PreExecuteOn<PostProcessManager>(gameData, feedbackType);
}

void PostProcessData::Execute(BaseGameData* gameData, FeedbackType feedbackType) {
  ExecuteOn<PostProcessManager>(gameData, feedbackType);
}

}  // namespace vesk
