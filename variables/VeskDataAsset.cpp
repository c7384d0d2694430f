#include "variables/VeskDataAsset.h"

namespace vesk {

const std::string& VeskDataAsset::StoreKey() const {
  if (!_storeKeyBuilt || _storeKeyName != Name()) {
    _storeKeyName = Name();
    _storeKey = "VeskVar" + _storeKeyName;
    _storeKeyBuilt = true;
  }
  return _storeKey;
}

}  // namespace vesk
