#include "variables/VeskFloat.h"

namespace vesk {

template class VeskVar<float>;

void VeskFloat::Save() {
  _savedValue.value = _runtimeValue;
  SaveFloat(_runtimeValue);
}

void VeskFloat::FetchSavedValue() {
  if (!StoredAs(engine::SettingsStore::Kind::Float)) return;
  engine::SettingsStore& store = Store();
  _savedValue.value = store.GetFloat(StoreKey());
}

}  // namespace vesk
