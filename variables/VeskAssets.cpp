/*
 * Turns a named JSON description into a live engine object and remembers it, so that a second load
 * returns the same object. A load looks the name up, reads and parses the text, picks the class,
 * makes the object, resolves its references, reads its fields and then enables it. References
 * re-enter the same load path, which is why an object is kept under its name before its fields are
 * filled. The class table is shared by the whole process, while the kept assets and the folder
 * belong to the current engine context.
 */
#include "variables/VeskAssets.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/services/FieldJson.h"
#include "variables/VeskBool.h"
#include "variables/VeskEvent.h"
#include "variables/VeskFloat.h"
#include "variables/VeskGameState.h"
#include "variables/VeskGameplayState.h"
#include "variables/VeskInt.h"
#include "variables/VeskLayerMask.h"
#include "variables/VeskLevelState.h"
#include "variables/VeskMenuState.h"
#include "variables/VeskSceneObject.h"
#include "variables/VeskSceneReference.h"
#include "variables/VeskString.h"
#include "variables/VeskVector2.h"
#include "variables/VeskVector3.h"

#ifndef VESK_ASSETS_DIR
#define VESK_ASSETS_DIR "content/assets"
#endif

namespace vesk {

namespace {

using ClassMap = std::map<std::string, VeskAssets::AssetClass, std::less<>>;

// Built on first use, so a class registered during static initialisation still finds a constructed
// map.
ClassMap& Classes() {
  static ClassMap classes;
  return classes;
}

// Assets are held by id and not by pointer, so one destroyed elsewhere is noticed at the next
// lookup.
struct AssetsState {
  std::map<std::string, engine::ObjectId, std::less<>> assets;
  std::filesystem::path folder;
  bool folderSet = false;
};

AssetsState& State() { return engine::Engine::Current()->State<AssetsState>(); }

// Depth of nested references followed while reading one file; files are
// outside input, so a pathological nesting stops here instead of the stack.
constexpr int kMaxJsonDepth = 64;

// The leading dot rule covers "." and ".." as well as hidden files. "level.1" passes; "../level"
// and "a/b" do not.
bool IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// Replaces every {"asset": "<name>"} by the engine's reference form, loading
// the named asset. False when the nesting is too deep.
bool ResolveReferences(nlohmann::json& json, int depth) {
  if (depth > kMaxJsonDepth) return false;
  if (json.is_object()) {
    // Only an object whose single member is a string "asset" is a reference. {"asset": "a", "x":
    // 1} is walked as ordinary data.
    if (json.size() == 1 && json.contains("asset") && json["asset"].is_string()) {
      const std::string name = json["asset"].get<std::string>();
      engine::Object* asset = VeskAssets::Load(name);
      if (asset == nullptr) {
        // A reference that cannot be loaded becomes null and the holder's own load goes on; false
        // is kept for nesting that is too deep.
        json = nullptr;
      } else {
        json = nlohmann::json{{"objectId", asset->Id().Packed()}};
      }
      return true;
    }
    for (auto& member : json.items()) {
      if (!ResolveReferences(member.value(), depth + 1)) return false;
    }
  } else if (json.is_array()) {
    for (auto& element : json) {
      if (!ResolveReferences(element, depth + 1)) return false;
    }
  }
  return true;
}

void EnsureBuiltInClasses() {
  // The static initialiser runs once per process, at the first text that has to be parsed.
  static const bool registered = [] {
    VeskAssets::RegisterClass<VeskBool>("VeskBool");
    VeskAssets::RegisterClass<VeskInt>("VeskInt");
    VeskAssets::RegisterClass<VeskFloat>("VeskFloat");
    VeskAssets::RegisterClass<VeskString>("VeskString");
    VeskAssets::RegisterClass<VeskLayerMask>("VeskLayerMask");
    VeskAssets::RegisterClass<VeskVector2>("VeskVector2");
    VeskAssets::RegisterClass<VeskVector3>("VeskVector3");
    VeskAssets::RegisterClass<VeskGameState>("VeskGameState");
    VeskAssets::RegisterClass<VeskGameplayState>("VeskGameplayState");
    VeskAssets::RegisterClass<VeskLevelState>("VeskLevelState");
    VeskAssets::RegisterClass<VeskMenuState>("VeskMenuState");
    VeskAssets::RegisterClass<VeskSceneObject>("VeskSceneObject");
    VeskAssets::RegisterClass<VeskSceneReference>("VeskSceneReference");
    VeskAssets::RegisterClass<VeskEvent>("VeskEvent");
    return true;
  }();
  (void)registered;
}

}  // namespace

void VeskAssets::Register(AssetClass assetClass) {
  // The key is a copy, so the stored entry keeps its own name. Registering a name again replaces
  // the earlier class.
  std::string name = assetClass.name;
  Classes()[std::move(name)] = std::move(assetClass);
}

std::filesystem::path VeskAssets::DefaultFolder() {
  // A variable that is set but empty counts as not set.
  if (const char* folder = std::getenv("VESK_ASSETS_DIR"); folder != nullptr && *folder != '\0') return folder;
  return VESK_ASSETS_DIR;
}

std::filesystem::path VeskAssets::Folder() {
  const AssetsState& state = State();
  return state.folderSet ? state.folder : DefaultFolder();
}

void VeskAssets::SetFolder(std::filesystem::path folder) {
  AssetsState& state = State();
  state.folder = std::move(folder);
  state.folderSet = true;
}

engine::Object* VeskAssets::Find(std::string_view name) {
  AssetsState& state = State();
  const auto found = state.assets.find(name);
  if (found == state.assets.end()) return nullptr;
  engine::Object* asset = engine::Object::Resolve(found->second);
  // Dropping the stale entry lets the next load make the asset anew.
  if (asset == nullptr) state.assets.erase(found);
  return asset;
}

void VeskAssets::Keep(std::string_view name, engine::Object& asset) {
  asset.SetName(std::string(name));
  State().assets[std::string(name)] = asset.Id();
}

void VeskAssets::ReportWrongClass(std::string_view name) {
  engine::Log::Error("Data asset " + std::string(name) + " is of another class");
}

engine::Object* VeskAssets::Load(std::string_view name) { return LoadChecked(name, nullptr, nullptr); }

engine::Object* VeskAssets::LoadFromText(std::string_view name, std::string_view json) {
  return LoadText(name, json, nullptr, nullptr);
}

engine::Object* VeskAssets::LoadChecked(std::string_view name, IsA isA, const AssetClass* fallback) {
  if (engine::Object* existing = Find(name)) {
    if (isA != nullptr && !isA(existing)) {
      ReportWrongClass(name);
      return nullptr;
    }
    return existing;
  }
  // Checked after the lookup, because an asset made by code may be kept under a name that could
  // not be a file name and is still found.
  if (!IsSafeName(name)) {
    engine::Log::Error("Data asset name is not a file name: " + std::string(name));
    return nullptr;
  }
  const std::filesystem::path path = Folder() / (std::string(name) + ".json");
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    engine::Log::Error("Data asset not found: " + std::string(name));
    return nullptr;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) {
    engine::Log::Error("Data asset not readable: " + std::string(name));
    return nullptr;
  }
  return LoadText(name, text.str(), isA, fallback);
}

engine::Object* VeskAssets::LoadText(std::string_view name, std::string_view json, IsA isA,
                                     const AssetClass* fallback) {
  // Looked up again because LoadFromText comes here without passing through LoadChecked.
  if (engine::Object* existing = Find(name)) {
    if (isA != nullptr && !isA(existing)) {
      ReportWrongClass(name);
      return nullptr;
    }
    return existing;
  }
  EnsureBuiltInClasses();
  // The last argument turns exceptions off, so malformed text yields a discarded value that the
  // next test catches.
  nlohmann::json parsed = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    engine::Log::Error("Data asset is not a JSON object: " + std::string(name));
    return nullptr;
  }
  // The fallback serves only text without a "class" member. One that is not a string, or is not
  // registered, fails the load even when a fallback was given.
  const AssetClass* assetClass = fallback;
  if (const auto member = parsed.find("class"); member != parsed.end()) {
    const auto found = member->is_string() ? Classes().find(member->get<std::string>()) : Classes().end();
    if (found == Classes().end()) {
      engine::Log::Error("Data asset " + std::string(name) + " names an unknown class");
      return nullptr;
    }
    assetClass = &found->second;
  }
  if (assetClass == nullptr) {
    engine::Log::Error("Data asset " + std::string(name) + " names no class");
    return nullptr;
  }
  engine::Object* asset = assetClass->make();
  // Tested before the object is kept, so one of the wrong class can never be found by name.
  if (isA != nullptr && !isA(asset)) {
    engine::Object::DestroyImmediate(asset);
    ReportWrongClass(name);
    return nullptr;
  }
  // Kept before its fields are read, so references back to it resolve.
  Keep(name, *asset);
  const engine::ObjectId id = asset->Id();
  // "class" is not a field of the asset, so it is taken out before references and fields are
  // processed.
  parsed.erase("class");
  if (!ResolveReferences(parsed, 0)) {
    engine::Log::Error("Data asset " + std::string(name) + " nests too deeply");
    // The name is forgotten before the object is destroyed, so a later load starts afresh. Assets
    // already loaded for its references stay.
    State().assets.erase(std::string(name));
    engine::Object::DestroyImmediate(asset);
    return nullptr;
  }
  engine::FieldJson::ReadOver(parsed.dump(), *assetClass->fields, asset);
  // A reference chain may have ended the asset (nothing does today); check.
  if (engine::Object::Resolve(id) != asset) return nullptr;
  // When A and B name each other and A is loaded first, B finds A already kept, reads its own
  // fields and is enabled while A's fields are still unread. An enable hook therefore cannot count
  // on the assets it refers to being filled.
  assetClass->enable(*asset);
  return asset;
}

}  // namespace vesk
