/*
 * Instantiates the shared variable code for 32-bit integers and reads the stored value only when
 * StoredAs accepts the Int kind.
 */
#include "variables/VeskInt.h"

namespace vesk {

template class VeskVar<std::int32_t>;

void VeskInt::Save() { StockSave(); }

void VeskInt::FetchSavedValue() {
  if (!StoredAs(engine::SettingsStore::Kind::Int)) return;
  engine::SettingsStore& store = Store();
  _savedValue.value = store.GetInt(StoreKey());
}

}  // namespace vesk
