#pragma once
// An animator-state behaviour that starts the state's cycle at a random
// point: on entry it sets the animator's "CycleOffset" to a uniform value
// from 0 to 1 when the animator has that parameter.
//
// Thread: main thread only (the animator phase).

#include "engine/animation/StateMachineBehaviour.h"

namespace vesk {

class RandomOffsetBehavior : public engine::StateMachineBehaviour {
 public:
  static constexpr const char* kCycleOffsetParameter = "CycleOffset";

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) override;
};

}  // namespace vesk
