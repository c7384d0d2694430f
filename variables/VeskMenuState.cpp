/*
 * Instantiates the variable and enumeration templates for `MenuState` in this translation unit.
 */
#include "variables/VeskMenuState.h"

namespace vesk {

template class VeskVar<MenuState>;
template class VeskEnumVar<MenuState>;

}  // namespace vesk
