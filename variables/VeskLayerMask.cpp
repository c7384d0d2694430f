/*
 * Stores a layer mask through its bits, cast to a signed integer and back, so a mask with bit 31
 * set is stored as a negative number.
 */
#include "variables/VeskLayerMask.h"

namespace vesk {

template class VeskVar<LayerMask>;

void VeskLayerMask::Save() {
  _savedValue.value = _runtimeValue;
  SaveInt(static_cast<std::int32_t>(MaskBits(_runtimeValue)));
}

void VeskLayerMask::FetchSavedValue() {
  if (!StoredAs(engine::SettingsStore::Kind::Int)) return;
  engine::SettingsStore& store = Store();
  _savedValue.value = MaskFromBits(static_cast<std::uint32_t>(store.GetInt(StoreKey())));
}

}  // namespace vesk
