/*
 * Instantiates the flag variable's base and reads the saved flag only from an integer entry.
 */
#include "variables/VeskBool.h"

namespace vesk {

template class VeskVar<bool>;

void VeskBool::Save() { StockSave(); }

void VeskBool::FetchSavedValue() {
  if (!StoredAs(engine::SettingsStore::Kind::Int)) return;
  engine::SettingsStore& store = Store();
  _savedValue.value = store.GetInt(StoreKey()) == 1;
}

}  // namespace vesk
