/*
 * Instantiates the general variable template for a scene object handle, adding no overrides.
 */
#include "variables/VeskSceneObject.h"

namespace vesk {

template class VeskVar<engine::Handle<engine::GameObject>>;

}  // namespace vesk
