#pragma once
// The variable holding a `GameState` (stored as the member's name).

#include "variables/GameState.h"
#include "variables/VeskEnumVar.h"

namespace vesk {

class VeskGameState : public VeskEnumVar<GameState> {
 public:
  VeskGameState() = default;
};

}  // namespace vesk
