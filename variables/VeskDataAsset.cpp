#include "variables/VeskDataAsset.h"

#include "engine/services/Services.h"

#include <cstdint>
#include <type_traits>

namespace vesk {

const std::string& VeskDataAsset::StoreKey() const {
  if (!_storeKeyBuilt || !SameText(_storeKeyName, Name())) {
    _storeKeyName = Name();
    _storeKey = "VeskVar" + _storeKeyName;
    _storeKeyBuilt = true;
    _storeSlot = {};
  }
  return _storeKey;
}

template <class V>
void VeskDataAsset::SaveThroughSlot(V value) {
  // SettingsStore::Current(), without the calls.
  engine::SettingsStore& store = engine::Engine::Current()->State<engine::Services>().Settings();
  _slotStore = &store;
  _slotContext = engine::Engine::Current();
  _slotEpoch = engine::ObjectRegistry::RetireEpoch();
  // The slot is live and the name is the one its key was built from (what
  // StoreKey checks): nothing is looked up.
  if (_storeKeyBuilt && store.IsLive(_storeSlot) && SameText(_storeKeyName, Name())) {
    if constexpr (std::is_same_v<V, float>) {
      store.SetFloat(_storeSlot, value);
    } else {
      store.SetInt(_storeSlot, value);
    }
    return;
  }
  const std::string& key = StoreKey();  // rebuilt (and the slot dropped) when the name changed
  if constexpr (std::is_same_v<V, float>) {
    store.SetFloat(key, value);
  } else {
    store.SetInt(key, value);
  }
  _storeSlot = store.FindSlot(key);
}

template void VeskDataAsset::SaveThroughSlot(std::int32_t);
template void VeskDataAsset::SaveThroughSlot(float);

}  // namespace vesk
