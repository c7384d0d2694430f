#include "variables/VeskInt.h"

namespace vesk {

template class VeskVar<std::int32_t>;

void VeskInt::Save() {
  _savedValue.value = _runtimeValue;
  Store().SetInt(StoreKey(), _runtimeValue);
}

void VeskInt::FetchSavedValue() {
  engine::SettingsStore& store = Store();
  if (!store.HasKey(StoreKey())) return;
  _savedValue.value = store.GetInt(StoreKey());
}

}  // namespace vesk
