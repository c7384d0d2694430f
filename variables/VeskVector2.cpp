#include "variables/VeskVector2.h"

#include "variables/VeskVectorText.h"

namespace vesk {

template class VeskVar<engine::Vector2>;

void VeskVector2::Save() {
  _savedValue.value = _runtimeValue;
  const float components[] = {_runtimeValue.x, _runtimeValue.y};
  Store().SetString(StoreKey(), VeskVectorText::Join(components, 2));
}

void VeskVector2::FetchSavedValue() {
  engine::SettingsStore& store = Store();
  if (!store.HasKey(StoreKey())) return;
  const auto components = VeskVectorText::Split(store.GetString(StoreKey()), 2);
  if (!components) return;
  _savedValue.value = engine::Vector2((*components)[0], (*components)[1]);
}

}  // namespace vesk
