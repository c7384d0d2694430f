#pragma once
// Assigns a member of an enumeration variable by its name when all the
// caller holds is the variable's base (VeskDataAsset): SetValue needs a value
// of the enumeration's own type, which only code that knows the type can
// make. The state enumerations are known here; an enumeration variable of
// another type is made assignable with Register<E>() before its first use.
//
// Thread: main thread only.

#include <any>
#include <cstdint>
#include <optional>
#include <string_view>
#include <typeindex>

#include "variables/VeskDataAsset.h"
#include "variables/VeskEnumMembers.h"

namespace vesk {

class VeskEnumAssigner {
 public:
  VeskEnumAssigner() = delete;

  // The member named `name` (exact case) of the variable's enumeration,
  // assigned through SetValue; false, the variable untouched, when the
  // variable holds no enumeration, the name is no member, or the type is
  // not registered.
  static bool AssignByName(VeskDataAsset& variable, std::string_view name);

  template <VeskEnumeration E>
  static void Register() {
    Add(typeid(E), [](std::int64_t number) { return std::any(static_cast<E>(static_cast<std::int32_t>(number))); });
  }

 private:
  using Make = std::any (*)(std::int64_t);
  static void Add(std::type_index type, Make make);
};

}  // namespace vesk
