/*
 * Instantiates the shared variable code for float and reads the stored value only when StoredAs
 * accepts the Float kind.
 */
#include "variables/VeskFloat.h"

namespace vesk {

template class VeskVar<float>;

void VeskFloat::Save() { StockSave(); }

void VeskFloat::FetchSavedValue() {
  if (!StoredAs(engine::SettingsStore::Kind::Float)) return;
  engine::SettingsStore& store = Store();
  _savedValue.value = store.GetFloat(StoreKey());
}

}  // namespace vesk
