#pragma once
// The variable holding a `LevelState` (stored as the member's name).

#include "variables/LevelState.h"
#include "variables/VeskEnumVar.h"

namespace vesk {

class VeskLevelState : public VeskEnumVar<LevelState> {
 public:
  VeskLevelState() = default;
};

}  // namespace vesk
