#include "variables/VeskString.h"

namespace vesk {

template class VeskVar<std::string>;

void VeskString::Save() {
  _savedValue.value = _runtimeValue;
  Store().SetString(StoreKey(), _runtimeValue);
}

void VeskString::FetchSavedValue() {
  engine::SettingsStore& store = Store();
  if (!store.HasKey(StoreKey())) return;
  _savedValue.value = store.GetString(StoreKey());
}

}  // namespace vesk
