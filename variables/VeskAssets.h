#pragma once
// Finds and loads data assets by asset name, the key everywhere. Designer
// data lives in JSON files, one asset per file, "<folder>/<asset name>.json":
// a JSON object holding the asset's declared fields (engine::FieldJson forms)
// and a member "class" naming its registered class. A reference to another
// asset is written {"asset": "<name>"} wherever a field holds an object
// reference; the named asset is loaded first (an asset being loaded already
// resolves, so assets may refer to each other).
//
// An asset is made once per engine context and kept under its name; loading
// runs its enable hook (OnAssetEnabled, when the class has one) after its
// fields are read. The files are outside input: a missing, unreadable or
// malformed file, an unknown class or a name that would leave the folder is
// an error line and a null result, never more.
//
// The folder is $VESK_ASSETS_DIR when set, else the source tree's
// content/assets; a context may set its own (tests do).
//
// Thread: main thread only.

#include <filesystem>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/FieldList.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace vesk {

class VeskAssets {
 public:
  struct AssetClass {
    std::string name;
    engine::Object* (*make)() = nullptr;
    const engine::FieldList* fields = nullptr;
    void (*enable)(engine::Object&) = nullptr;
  };

  // Makes a class loadable by the name its files give in "class". The
  // variable and event classes are registered already. Main thread, before
  // the class's first load.
  template <class T>
  static void RegisterClass(std::string_view className) {
    AssetClass assetClass = MakeClass<T>();
    assetClass.name = std::string(className);
    Register(std::move(assetClass));
  }

  static std::filesystem::path DefaultFolder();
  // The current context's folder (DefaultFolder until set).
  static std::filesystem::path Folder();
  static void SetFolder(std::filesystem::path folder);

  // The loaded asset of that name, or null.
  static engine::Object* Find(std::string_view name);
  template <class T>
  static T* Find(std::string_view name) {
    return dynamic_cast<T*>(Find(name));
  }

  // The asset of that name: the loaded one, or else the one its file
  // describes. Null (with an error line) when there is neither.
  static engine::Object* Load(std::string_view name);
  // The same, of class T: a file without "class" makes a T; an asset of
  // another class is an error line and null.
  template <class T>
  static T* Load(std::string_view name) {
    return dynamic_cast<T*>(LoadChecked(name, [](const engine::Object* o) { return dynamic_cast<const T*>(o) != nullptr; },
                                        &MakeClass<T>()));
  }
  // Reads an asset from JSON text as a file would hold it, under `name`.
  // An asset already loaded under that name is returned as it is.
  static engine::Object* LoadFromText(std::string_view name, std::string_view json);

  // An asset made by code, kept under `name` and enabled, as a loaded one.
  // An asset already kept under that name is returned when it is a T, else
  // null with an error line.
  template <class T>
  static T* Create(std::string_view name) {
    if (engine::Object* existing = Find(name)) {
      if (auto* typed = dynamic_cast<T*>(existing)) return typed;
      ReportWrongClass(name);
      return nullptr;
    }
    T* asset = engine::Object::Create<T>();
    Keep(name, *asset);
    MakeClass<T>().enable(*asset);
    return asset;
  }

 private:
  using IsA = bool (*)(const engine::Object*);
  template <class T>
  static const AssetClass& MakeClass() {
    static_assert(std::is_base_of_v<engine::Object, T>);
    static const AssetClass assetClass = [] {
      AssetClass made;
      made.name = engine::TypeNameOf<T>();
      made.make = [] { return static_cast<engine::Object*>(engine::Object::Create<T>()); };
      made.fields = &engine::FieldListOf<T>();
      made.enable = [](engine::Object& object) {
        if constexpr (requires(T& asset) { asset.OnAssetEnabled(); }) static_cast<T&>(object).OnAssetEnabled();
      };
      return made;
    }();
    return assetClass;
  }
  static void Register(AssetClass assetClass);
  static engine::Object* LoadChecked(std::string_view name, IsA isA, const AssetClass* fallback);
  static engine::Object* LoadText(std::string_view name, std::string_view json, IsA isA, const AssetClass* fallback);
  static void Keep(std::string_view name, engine::Object& asset);
  static void ReportWrongClass(std::string_view name);
};

}  // namespace vesk
