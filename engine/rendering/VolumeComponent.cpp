/*
 * Finds and switches an effect's parameters through its virtual Parameters() list, so a parameter
 * left out there is not reached.
 */
#include "engine/rendering/VolumeComponent.h"

namespace engine {

VolumeParameterBase* VolumeComponent::FindParameter(std::string_view name) {
  for (VolumeParameterBase* parameter : Parameters()) {
    if (parameter->Name() == name) return parameter;
  }
  return nullptr;
}

void VolumeComponent::SetAllOverridesTo(bool state) {
  for (VolumeParameterBase* parameter : Parameters()) parameter->overrideState = state;
}

}  // namespace engine
