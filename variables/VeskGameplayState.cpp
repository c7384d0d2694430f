/*
 * Instantiates the variable and enumeration templates for `GameplayState` in this translation
 * unit.
 */
#include "variables/VeskGameplayState.h"

namespace vesk {

template class VeskVar<GameplayState>;
template class VeskEnumVar<GameplayState>;

}  // namespace vesk
