/*
 * Keeps a list of saved variable values and applies it to the variables, takes it from them, or
 * exchanges it as JSON. GetVeskVariables brings the entries in line with the list of covered
 * variables. Enable puts the profile into the game data's active slot and, during play, writes the
 * values out through each entry's Load. ReadJson replaces the two stored lists but neither sorts
 * them nor touches a variable, so new values take effect only at the next Load or Init.
 */
#include "devtools/tuning/TweakProfile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/BaseGameData.h"
#include "variables/VeskAssets.h"

namespace vesk {

namespace {

// Runs during static initialisation, which makes the class known to VeskAssets without a call from
// elsewhere. The bool exists only to carry the initialiser.
const bool kRegistered = [] {
  VeskAssets::RegisterClass<TweakProfile>("TweakProfile");
  return true;
}();

nlohmann::ordered_json ReferenceJson(const engine::Handle<VeskDataAsset>& variable) {
  // An empty reference becomes JSON null, which ReadReference turns back into an empty handle.
  if (!variable) return nullptr;
  return nlohmann::ordered_json{{"asset", variable->Name()}};
}

// A reference read back: none for null or an asset not loaded; nullopt for
// anything that is no reference.
std::optional<engine::Handle<VeskDataAsset>> ReadReference(const nlohmann::json& value) {
  if (value.is_null()) return engine::Handle<VeskDataAsset>{};
  if (!value.is_object()) return std::nullopt;
  const auto asset = value.find("asset");
  if (asset == value.end() || !asset->is_string()) return std::nullopt;
  return engine::Handle<VeskDataAsset>(VeskAssets::Find<VeskDataAsset>(asset->get<std::string>()));
}

}  // namespace

void TweakProfile::DeclareFields(engine::FieldListBuilder& f) {
  f.Add("_data", &TweakProfile::_data);
  f.Add("_designVeskVar", &TweakProfile::_designVeskVar);
}

void TweakProfile::Init() {
  for (TweakData& entry : _data) {
    // A skipped entry keeps its text, and a later Load() still writes it. Entries without a
    // variable pass this test and do nothing in their own Load.
    if (entry.veskVar && entry.veskVar->type == VeskDataAsset::VeskVarType::SmartRemote) continue;
    entry.Load();
  }
}

void TweakProfile::Load() {
  for (TweakData& entry : _data) entry.Load();
}

void TweakProfile::Reset() {
  for (TweakData& entry : _data) entry.Reset();
}

void TweakProfile::Enable() {
  // Covers a profile whose enable hook found no game data, or whose handle has emptied since.
  if (!gameData) gameData = BaseGameData::Instance();
  BaseGameData* data = gameData.Get();
  if (data == nullptr) return;
  // The slot is set before loading, so change callbacks run by Load already see this profile as
  // the active one.
  data->tweakProfile = this;
  if (engine::Application::Current().IsPlaying()) Load();
}

// Empties the slot only. Values that the profile has written into variables stay there.
void TweakProfile::Disable() {
  if (!gameData) gameData = BaseGameData::Instance();
  if (BaseGameData* data = gameData.Get()) data->tweakProfile = nullptr;
}

void TweakProfile::Paste() {
  const std::string text = engine::Services::Current().SystemClipboard().GetText();
  if (text.empty()) return;
  if (!ReadJson(text)) engine::Log::Error("The clipboard holds no tweak profile", this);
}

void TweakProfile::GetVeskVariables() {
  // Runs from the back because erasing shifts the later entries down: with three entries, removing
  // index 2 leaves 0 and 1 where they were. The test before the decrement ends the unsigned count
  // at 0.
  for (std::size_t i = _data.size(); i-- > 0;) {
    if (!_data[i].veskVar) _data.erase(_data.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (const engine::Handle<VeskDataAsset>& variable : _designVeskVar) {
    if (!variable) continue;
    // A variable that already has an entry keeps its saved text, and only a new entry takes the
    // current value. Since the search covers entries added by this loop, a variable listed twice
    // gets one entry.
    const bool held = std::any_of(_data.begin(), _data.end(),
                                  [&](const TweakData& entry) { return entry.veskVar == variable; });
    if (!held) _data.emplace_back(variable.Get());
  }
  std::stable_sort(_data.begin(), _data.end(),
                   [](const TweakData& a, const TweakData& b) { return a.name < b.name; });
}

// ordered_json keeps the keys in the order they are inserted, where plain json would sort them by
// name.
std::string TweakProfile::ToJson() const {
  nlohmann::ordered_json data = nlohmann::ordered_json::array();
  for (const TweakData& entry : _data) {
    data.push_back(nlohmann::ordered_json{{"name", entry.name},
                                  {"value", entry.value},
                                  {"veskVar", ReferenceJson(entry.veskVar)},
                                  {"isVeskEnum", entry.isVeskEnum}});
  }
  nlohmann::ordered_json variables = nlohmann::ordered_json::array();
  for (const engine::Handle<VeskDataAsset>& variable : _designVeskVar) variables.push_back(ReferenceJson(variable));
  nlohmann::ordered_json out;
  out["_data"] = data;
  out["_designVeskVar"] = variables;
  return out.dump();
}

bool TweakProfile::ReadJson(std::string_view json) {
  // With exceptions switched off, malformed text gives a discarded value, tested on the next line.
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return false;

  // Both lists are built aside and stored only at the end, so every early return leaves the
  // profile untouched. An empty optional means the key was absent and the current list stays,
  // while an empty array does replace it with an empty list.
  std::optional<std::vector<TweakData>> data;
  if (const auto found = parsed.find("_data"); found != parsed.end()) {
    if (!found->is_array()) return false;
    data.emplace();
    for (const nlohmann::json& item : *found) {
      if (!item.is_object()) return false;
      // A field missing from the item keeps its default, but a field of the wrong type refuses the
      // whole text.
      TweakData entry;
      if (const auto name = item.find("name"); name != item.end()) {
        if (!name->is_string()) return false;
        entry.name = name->get<std::string>();
      }
      if (const auto value = item.find("value"); value != item.end()) {
        if (!value->is_string()) return false;
        entry.value = value->get<std::string>();
      }
      if (const auto reference = item.find("veskVar"); reference != item.end()) {
        const auto variable = ReadReference(*reference);
        if (!variable) return false;
        entry.veskVar = *variable;
      }
      if (const auto isEnum = item.find("isVeskEnum"); isEnum != item.end()) {
        if (!isEnum->is_boolean()) return false;
        entry.isVeskEnum = isEnum->get<bool>();
      }
      data->push_back(std::move(entry));
    }
  }
  std::optional<std::vector<engine::Handle<VeskDataAsset>>> variables;
  if (const auto found = parsed.find("_designVeskVar"); found != parsed.end()) {
    if (!found->is_array()) return false;
    variables.emplace();
    for (const nlohmann::json& item : *found) {
      const auto variable = ReadReference(item);
      if (!variable) return false;
      variables->push_back(*variable);
    }
  }
  // Nothing can be refused from here on, so the two lists change together.
  if (data) _data = std::move(*data);
  if (variables) _designVeskVar = std::move(*variables);
  return true;
}

void TweakProfile::OnAssetEnabled() {
  gameData = BaseGameData::Instance();
  GetVeskVariables();
}

}  // namespace vesk
