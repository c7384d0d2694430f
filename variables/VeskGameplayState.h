#pragma once
// The variable holding a `GameplayState` (stored as the member's name).

#include "variables/GameplayState.h"
#include "variables/VeskEnumVar.h"

namespace vesk {

class VeskGameplayState : public VeskEnumVar<GameplayState> {
 public:
  VeskGameplayState() = default;
};

}  // namespace vesk
