/*
 * Stores a text variable as raw text, bypassing the base class's JSON holder form.
 */
#include "variables/VeskString.h"

namespace vesk {

template class VeskVar<std::string>;

void VeskString::Save() {
  // Keeps SetDefaultToSavedValue in step with the store.
  _savedValue.value = _runtimeValue;
  Store().SetString(StoreKey(), _runtimeValue);
}

void VeskString::FetchSavedValue() {
  if (!StoredAs(engine::SettingsStore::Kind::Text)) return;
  engine::SettingsStore& store = Store();
  _savedValue.value = store.GetString(StoreKey());
}

}  // namespace vesk
