#pragma once
// The variable holding a `MenuState` (stored as the member's name).

#include "variables/MenuState.h"
#include "variables/VeskEnumVar.h"

namespace vesk {

class VeskMenuState : public VeskEnumVar<MenuState> {
 public:
  VeskMenuState() = default;
};

}  // namespace vesk
