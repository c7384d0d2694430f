/*
 * Name lookups over the controller's parameters and states, done as linear scans in which the
 * first match wins, plus the check AddBehaviour makes before attaching anything.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/core/Log.h"

namespace engine {

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
  // A layer out of range gives the same -1 as an unknown name, so CheckState covers both with one
  // warning.
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers.size()) return -1;
  const auto& states = layers[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

bool AnimatorController::CheckState(int layer, std::string_view stateName) {
  if (FindState(layer, stateName) >= 0) return true;
  Log::Warning("AddBehaviour: no state " + std::string(stateName) + " on layer " + std::to_string(layer), this);
  return false;
}

}  // namespace engine
