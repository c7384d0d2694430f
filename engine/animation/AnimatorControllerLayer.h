#pragma once
// One layer of a controller: its states, the state it starts in (the first
// state when `defaultState` is empty or names none) and the transitions
// that may fire from any state (tested before the current state's own).

#include <string>
#include <vector>

#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorStateTransition.h"
#include "engine/core/FieldList.h"

namespace engine {

struct AnimatorControllerLayer {
  std::string name;
  std::string defaultState;
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> anyStateTransitions;

  static void DeclareFields(FieldListBuilder& f) {
    f.Add("name", &AnimatorControllerLayer::name);
    f.Add("defaultState", &AnimatorControllerLayer::defaultState);
    f.Add("states", &AnimatorControllerLayer::states);
    f.Add("anyStateTransitions", &AnimatorControllerLayer::anyStateTransitions);
  }
};

}  // namespace engine
