/*
 * Moves scene references between the default, saved and runtime values by path alone, building a
 * new reference at each step.
 */
#include "variables/VeskSceneReference.h"

#include <algorithm>
#include <cctype>

namespace vesk {

template class VeskVar<SceneReference>;

namespace {

// True for empty text too; the unsigned char parameter keeps isspace defined for bytes above 127.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void VeskSceneReference::Save() {
  _savedValue.value = SceneReference(_runtimeValue.ScenePath());
  Store().SetString(StoreKey(), _runtimeValue.ScenePath());
}

void VeskSceneReference::FetchSavedValue() {
  if (!StoredAs(engine::SettingsStore::Kind::Text)) return;
  // Cleared first, so a blank stored path leaves a blank saved value, which LoadSavedValue then
  // replaces with the default's path.
  _savedValue.value = SceneReference("");
  std::string path = Store().GetString(StoreKey());
  if (!IsBlank(path)) _savedValue.value = SceneReference(std::move(path));
}

void VeskSceneReference::ResetRuntimeToDefault() { _runtimeValue = SceneReference(_defaultValue.ScenePath()); }

void VeskSceneReference::LoadRemoteVar() {
  LoadRemoteVarWith([](const SceneReference& chosen) { return SceneReference(chosen.ScenePath()); });
}

void VeskSceneReference::LoadSavedValue() {
  // With no stored key, the runtime value stays as it was.
  if (type != VeskVarType::SmartSaved || !Store().HasKey(StoreKey())) return;
  FetchSavedValue();
  if (IsBlank(_savedValue.value.ScenePath())) _savedValue.value = SceneReference(_defaultValue.ScenePath());
  _runtimeValue = SceneReference(_savedValue.value.ScenePath());
  if (DebugMode) engine::Log::Info("Loading " + _runtimeValue.ScenePath() + " for " + Name(), this);
}

void VeskSceneReference::SetDefaultToSavedValue() { _defaultValue = SceneReference(_savedValue.value.ScenePath()); }

}  // namespace vesk
