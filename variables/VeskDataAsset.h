#pragma once
// Base of every variable and event data asset. An asset is identified by its
// name (engine::Object::Name()): the name is the key of its stored value
// ("VeskVar" + name), of its remote value list and of its analytics entry.
// The virtual operations below are what a game-wide reset, the debug menu
// and the variable-bound widgets call on any asset alike; in the base they
// do nothing.
//
// Ownership: the engine context owns every asset (made by VeskAssets or
// engine::Object::Create); an asset owns its lists and holders.
// Thread: main thread only.

#include <any>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/FieldList.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/services/SettingsStore.h"
#include "variables/VeskSignal.h"
#include "variables/VeskValueType.h"

namespace vesk {

class VeskDataAsset : public engine::Object {
 public:
  // How a variable is restored when it loads.
  enum class VeskVarType : std::int32_t {
    Smart = 0,        // never restored: starts from its default
    SmartSaved = 1,   // restored from the settings store
    SmartRemote = 2,  // a value chosen from the remote value list
  };

  VeskVarType type = VeskVarType::Smart;
  // Kept with the asset; nothing reads it.
  bool locked = false;
  // Raised at the end of every dispatch with the value as text
  // (GetStringValue). Run time only; handlers may name an owner, held weakly.
  VeskSignal<const std::string&> OnStringValueChanged;

  static void DeclareFields(engine::FieldListBuilder& f) {
    f.Add("type", &VeskDataAsset::type).Names({{"Smart", 0}, {"SmartSaved", 1}, {"SmartRemote", 2}});
    f.Add("locked", &VeskDataAsset::locked);
  }

  virtual void Save() {}
  virtual void Load() {}
  virtual void Dispatch() {}
  virtual void ResetRuntimeToDefault() {}
  virtual void ResetRuntime() {}
  virtual void IgnoreChangedValue() {}
  virtual void CheckChangedValue() {}
  virtual void CleanCallbacks() {}
  virtual void ClearCallbacks() {}
  // `value` carries its own kind; see VeskVar<T>::SetValue.
  virtual void SetValue(const std::any& value) { (void)value; }
  // The base: the asset's own class.
  virtual VeskValueType GetValueType() const { return VeskValueType(typeid(*this)); }
  virtual std::string GetStringValue() const { return {}; }
  virtual std::string GetRemoteVariable() const { return {}; }

  // The hook run when the asset is loaded or enabled (VeskAssets runs it).
  virtual void OnAssetEnabled() {}

  // "VeskVar" + the asset name: the asset's one key in the settings store.
  // Rebuilt when the name changes.
  const std::string& StoreKey() const;

 protected:
  explicit VeskDataAsset(std::string name = {}) : engine::Object(std::move(name)) {}

  // Writes the value under StoreKey() through the store slot resolved at an
  // earlier write, so a variable saving on every assignment hashes its key
  // only when the slot went stale (key deleted, store emptied, reloaded or
  // replaced) or the name changed. Same result as the keyed setters.
  // The store is the current context's (SettingsStore::Current()).
  void SaveInt(std::int32_t value) {
    if (engine::SettingsStore* store = KnownSlotStore()) {
      store->SetInt(_storeSlot, value);
    } else {
      SaveThroughSlot(value);
    }
  }
  void SaveFloat(float value) {
    if (engine::SettingsStore* store = KnownSlotStore()) {
      store->SetFloat(_storeSlot, value);
    } else {
      SaveThroughSlot(value);
    }
  }

 private:
  // The usual save, inline: the store the slot was last used with, when it
  // is certainly the current context's (same context, and no id retired in
  // any registry since, so no context was made or destroyed in between),
  // the slot is live and the name is the one its key was built from (what
  // StoreKey checks). Null for anything else: SaveThroughSlot then finds
  // the store anew.
  engine::SettingsStore* KnownSlotStore() const {
    if (_slotContext != engine::Engine::Current() || _slotEpoch != engine::ObjectRegistry::RetireEpoch()) return nullptr;
    if (!_slotStore->IsLive(_storeSlot) || !SameText(_storeKeyName, Name())) return nullptr;
    return _slotStore;
  }
  // Out of line: finds the current store, resolves the slot when it is stale
  // and records the store for KnownSlotStore.
  template <class V>
  [[gnu::noinline]] void SaveThroughSlot(V value);

  // The name check of every save, exact: names are short, and two word
  // compares cost less than a call into the library's memcmp.
  static bool SameText(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n >= 8 && n <= 16) {
      std::uint64_t a0 = 0, a1 = 0, b0 = 0, b1 = 0;
      std::memcpy(&a0, a.data(), 8);
      std::memcpy(&b0, b.data(), 8);
      std::memcpy(&a1, a.data() + n - 8, 8);
      std::memcpy(&b1, b.data() + n - 8, 8);
      return ((a0 ^ b0) | (a1 ^ b1)) == 0;
    }
    return n == 0 || std::memcmp(a.data(), b.data(), n) == 0;
  }

  mutable engine::SettingsStore::Slot _storeSlot;
  mutable std::string _storeKey;
  mutable std::string _storeKeyName;
  mutable bool _storeKeyBuilt = false;
  // Where KnownSlotStore found the store last; _slotContext null: never.
  engine::SettingsStore* _slotStore = nullptr;
  const engine::Engine* _slotContext = nullptr;
  std::uint64_t _slotEpoch = 0;
};

}  // namespace vesk
