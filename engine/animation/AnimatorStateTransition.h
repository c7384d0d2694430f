#pragma once
// A transition to the state named `destinationState` of the same layer,
// taken when every condition holds and, with `hasExitTime`, once the source
// state's normalised time has reached `exitTime`. A transition with no
// condition needs an exit time (otherwise it never fires). Transitions are
// instant: the model keeps no cross-fade.

#include <string>
#include <vector>

#include "engine/animation/AnimatorCondition.h"
#include "engine/core/FieldList.h"

namespace engine {

struct AnimatorStateTransition {
  std::string destinationState;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;

  static void DeclareFields(FieldListBuilder& f) {
    f.Add("destinationState", &AnimatorStateTransition::destinationState);
    f.Add("conditions", &AnimatorStateTransition::conditions);
    f.Add("hasExitTime", &AnimatorStateTransition::hasExitTime);
    f.Add("exitTime", &AnimatorStateTransition::exitTime);
  }
};

}  // namespace engine
