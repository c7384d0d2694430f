#pragma once
// The variable over a 32-bit enumeration, shared by the four state
// variables. Stored as the member's name (a value without a member as its
// decimal number); reads back a member's exact name or a decimal number;
// anything else reads as the default, with a warning naming the key.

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
    if (!this->StoredAs(engine::SettingsStore::Kind::Text)) return;
    if (const auto parsed = EnumFromString<E>(this->Store().GetString(this->StoreKey()))) {
      this->_savedValue.value = *parsed;
    } else {
      this->StoredValueUnreadable("names no member and is no number");
    }
  }

 protected:
  VeskEnumVar() = default;
};

}  // namespace vesk
