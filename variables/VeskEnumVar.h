#pragma once
// The variable over a 32-bit enumeration, shared by the four state
// variables. Stored as the member's name (a value without a member as its
// decimal number); reads back a member's exact name or a decimal number, and
// leaves the saved value for anything else.

#include "variables/VeskEnumMembers.h"
#include "variables/VeskVar.h"

namespace vesk {

template <VeskEnumeration E>
class VeskEnumVar : public VeskVar<E> {
 public:
  void Save() override {
    this->_savedValue.value = this->_runtimeValue;
    this->Store().SetString(this->StoreKey(), EnumToString(this->_runtimeValue));
  }
  void FetchSavedValue() override {
    engine::SettingsStore& store = this->Store();
    if (!store.HasKey(this->StoreKey())) return;
    if (const auto parsed = EnumFromString<E>(store.GetString(this->StoreKey()))) this->_savedValue.value = *parsed;
  }

 protected:
  VeskEnumVar() = default;
};

}  // namespace vesk
