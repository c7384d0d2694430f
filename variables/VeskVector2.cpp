/*
 * Saves a 2-vector variable as one settings text and loads it back, leaving the text form to
 * VeskVectorText.
 */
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
  // An entry not stored as text ends the load here, with _savedValue unchanged.
  if (!StoredAs(engine::SettingsStore::Kind::Text)) return;
  const auto components = VeskVectorText::Split(Store().GetString(StoreKey()), 2);
  if (!components) {
    StoredValueUnreadable("is not a vector of 2 numbers");
    return;
  }
  _savedValue.value = engine::Vector2((*components)[0], (*components)[1]);
}

}  // namespace vesk
