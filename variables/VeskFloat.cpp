#include "variables/VeskFloat.h"

namespace vesk {

template class VeskVar<float>;

void VeskFloat::Save() {
  _savedValue.value = _runtimeValue;
  Store().SetFloat(StoreKey(), _runtimeValue);
}

void VeskFloat::FetchSavedValue() {
  engine::SettingsStore& store = Store();
  if (!store.HasKey(StoreKey())) return;
  _savedValue.value = store.GetFloat(StoreKey());
}

}  // namespace vesk
