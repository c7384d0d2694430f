#include "variables/VeskDataAsset.h"

#include <type_traits>

namespace vesk {

const std::string& VeskDataAsset::StoreKey() const {
  if (!_storeKeyBuilt || _storeKeyName != Name()) {
    _storeKeyName = Name();
    _storeKey = "VeskVar" + _storeKeyName;
    _storeKeyBuilt = true;
    _storeSlot = {};
  }
  return _storeKey;
}

template <class V>
void VeskDataAsset::SaveThroughSlot(engine::SettingsStore& store, V value) {
  const std::string& key = StoreKey();
  if (store.IsLive(_storeSlot)) {
    if constexpr (std::is_same_v<V, float>) {
      store.SetFloat(_storeSlot, value);
    } else {
      store.SetInt(_storeSlot, value);
    }
    return;
  }
  if constexpr (std::is_same_v<V, float>) {
    store.SetFloat(key, value);
  } else {
    store.SetInt(key, value);
  }
  _storeSlot = store.FindSlot(key);
}

void VeskDataAsset::SaveInt(engine::SettingsStore& store, std::int32_t value) { SaveThroughSlot(store, value); }
void VeskDataAsset::SaveFloat(engine::SettingsStore& store, float value) { SaveThroughSlot(store, value); }

}  // namespace vesk
