#pragma once
// Where the designers' editor fetches a component reference for a field
// marked with GetAttribute.

#include <cstdint>

namespace vesk {

enum class GetStrategy : std::int32_t {
  Self = 0,             // the field owner's own object
  ParentNotSelf = 1,    // its parents, not the object itself
  ChildrenNotSelf = 2,  // its children, not the object itself
  Unique = 3,           // the single instance in the loaded scenes
};

}  // namespace vesk
