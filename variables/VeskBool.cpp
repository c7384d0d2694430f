#include "variables/VeskBool.h"

namespace vesk {

template class VeskVar<bool>;

void VeskBool::Save() {
  _savedValue.value = _runtimeValue;
  Store().SetInt(StoreKey(), _runtimeValue ? 1 : 0);
}

void VeskBool::FetchSavedValue() {
  engine::SettingsStore& store = Store();
  if (!store.HasKey(StoreKey())) return;
  _savedValue.value = store.GetInt(StoreKey()) == 1;
}

}  // namespace vesk
