#pragma once
// Code attached to a state of a controller. Each animator that uses the
// controller gets its own copy of every behaviour (copied from the one the
// controller holds, so designer values carry over), called in the animator
// phase of the frame: OnStateEnter when the layer enters the state,
// OnStateUpdate on every evaluation while it stays, OnStateExit when it
// leaves. The animator passes itself and the state's info.
//
// A behaviour may call the animator (set parameters, Play, change its
// controller) from these hooks; a change of controller takes effect for the
// hooks after the current one.

#include "engine/animation/AnimatorStateInfo.h"

namespace engine {

class Animator;

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
  virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
  virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}

 protected:
  StateMachineBehaviour() = default;
  StateMachineBehaviour(const StateMachineBehaviour&) = default;
  StateMachineBehaviour& operator=(const StateMachineBehaviour&) = default;
};

}  // namespace engine
