/*
 * Deep-copies a profile: each effect is cloned, so the copy shares none with its source.
 */
#include "engine/rendering/VolumeProfile.h"

namespace engine {

VolumeProfile::VolumeProfile(const VolumeProfile& source) : Object(source.Name()) {
  _components.reserve(source._components.size());
  for (const auto& component : source._components) _components.push_back(component->Clone());
}

}  // namespace engine
