/*
 * Instantiates the variable and enumeration templates for `LevelState` in this translation unit.
 */
#include "variables/VeskLevelState.h"

namespace vesk {

template class VeskVar<LevelState>;
template class VeskEnumVar<LevelState>;

}  // namespace vesk
