#include "variables/VeskDataAsset.h"

#include "engine/core/Engine.h"
#include "engine/services/Services.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace vesk {

namespace {

// The name check of every save, exact: names are short, and two word
// compares cost less than a call into the library's memcmp.
bool SameText(std::string_view a, std::string_view b) {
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

}  // namespace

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
  // The usual write: the slot is live and the name is the one its key was
  // built from (what StoreKey checks), so nothing is looked up.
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

void VeskDataAsset::SaveInt(std::int32_t value) { SaveThroughSlot(value); }
void VeskDataAsset::SaveFloat(float value) { SaveThroughSlot(value); }

}  // namespace vesk
