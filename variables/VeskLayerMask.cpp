#include "variables/VeskLayerMask.h"

namespace vesk {

template class VeskVar<LayerMask>;

void VeskLayerMask::Save() {
  _savedValue.value = _runtimeValue;
  Store().SetInt(StoreKey(), static_cast<std::int32_t>(MaskBits(_runtimeValue)));
}

void VeskLayerMask::FetchSavedValue() {
  engine::SettingsStore& store = Store();
  if (!store.HasKey(StoreKey())) return;
  _savedValue.value = MaskFromBits(static_cast<std::uint32_t>(store.GetInt(StoreKey())));
}

}  // namespace vesk
