/*
 * Saves a 3-vector variable as one settings text and loads it back through VeskVectorText.
 */
#include "variables/VeskVector3.h"

#include "variables/VeskVectorText.h"

namespace vesk {

template class VeskVar<engine::Vector3>;

void VeskVector3::Save() {
  _savedValue.value = _runtimeValue;
  const float components[] = {_runtimeValue.x, _runtimeValue.y, _runtimeValue.z};
  Store().SetString(StoreKey(), VeskVectorText::Join(components, 3));
}

void VeskVector3::FetchSavedValue() {
  if (!StoredAs(engine::SettingsStore::Kind::Text)) return;
  const auto components = VeskVectorText::Split(Store().GetString(StoreKey()), 3);
  // For example, "1;2" has two parts, so it is reported and _savedValue keeps its earlier value.
  if (!components) {
    StoredValueUnreadable("is not a vector of 3 numbers");
    return;
  }
  _savedValue.value = engine::Vector3((*components)[0], (*components)[1], (*components)[2]);
}

}  // namespace vesk
