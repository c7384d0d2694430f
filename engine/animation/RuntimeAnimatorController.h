#pragma once
// What an animator runs: a controller (the state machine itself) or an
// override controller that runs another controller's state machine with
// some of its clips replaced. Engine-owned assets.
//
// Thread: main thread only.

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AnimationClip;
class AnimatorController;

class RuntimeAnimatorController : public Object {
 public:
  // The state machine run, or null (an override controller with no base).
  virtual const AnimatorController* StateMachine() const = 0;
  // The clip that plays where the state machine names `original`.
  virtual AnimationClip* ResolveClip(AnimationClip* original) const = 0;
  // Every clip the states play, after overrides, without repeats.
  std::vector<AnimationClip*> AnimationClips() const;

 protected:
  explicit RuntimeAnimatorController(std::string name) : Object(std::move(name)) {}
};

}  // namespace engine
