#pragma once
// A tuning profile: a data asset holding one saved value per design
// variable, as text (TweakValueText forms), sorted by variable name. The
// game data's active profile (BaseGameData::tweakProfile) is applied when
// the game manager wakes; the debug menu switches profiles and keeps a
// "Custom" one of manual edits in the settings store.
//
// The stored and clipboard form is JSON: {"_data": [{"name", "value",
// "veskVar", "isVeskEnum"}...], "_designVeskVar": [...]}, each variable
// reference written {"asset": "<asset name>"}, the form of the designer
// data files, so that a stored profile finds its variables in a later run.
// That text is outside input: ReadJson refuses anything damaged as a whole
// and leaves the profile as it was.
//
// Ownership: the engine context owns the asset. Thread: main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "devtools/tuning/TweakData.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "variables/VeskDataAsset.h"

namespace vesk {

class BaseGameData;

class TweakProfile : public engine::Object {
 public:
  // The names of the two value fields of a variable: the designer default
  // and the value while the game runs.
  static constexpr std::string_view kDefaultValueField = "_defaultValue";
  static constexpr std::string_view kRuntimeValueField = "_runtimeValue";

  explicit TweakProfile(std::string name = {}) : engine::Object(std::move(name)) {}

  // Sorted by name.
  std::vector<TweakData> _data;
  // The variables this profile covers.
  std::vector<engine::Handle<VeskDataAsset>> _designVeskVar;
  // Found when the asset is enabled; not stored.
  engine::Handle<BaseGameData> gameData;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Loads every entry but those of remote-valued (SmartRemote) variables.
  virtual void Init();
  // Loads every entry / takes every variable's current value.
  virtual void Load();
  virtual void Reset();
  // Becomes the game data's active profile and, while the game runs, loads
  // every entry; nothing without game data.
  virtual void Enable();
  // The game data has no active profile any more.
  virtual void Disable();
  // Reads the clipboard's profile JSON over this profile; nothing for an
  // empty clipboard; a damaged text is reported and changes nothing.
  virtual void Paste();
  // Drops entries whose variable is gone, adds one for every variable of
  // `_designVeskVar` without one, and sorts by name (stable).
  virtual void GetVeskVariables();

  std::string ToJson() const;
  // False, with the profile unchanged, when the text is not a profile.
  bool ReadJson(std::string_view json);

  // The asset's enable hook: finds the game data and gathers the entries.
  void OnAssetEnabled();
};

}  // namespace vesk
