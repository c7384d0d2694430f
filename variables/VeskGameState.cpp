/*
 * Instantiates the variable and enumeration templates for `GameState` in this translation unit.
 */
#include "variables/VeskGameState.h"

namespace vesk {

template class VeskVar<GameState>;
template class VeskEnumVar<GameState>;

}  // namespace vesk
