/*
 * Walks each state of each layer to collect the clips in first-use order; without a state machine
 * the result is empty.
 */
#include "engine/animation/RuntimeAnimatorController.h"

#include <algorithm>

#include "engine/animation/AnimatorController.h"

namespace engine {

std::vector<AnimationClip*> RuntimeAnimatorController::AnimationClips() const {
  std::vector<AnimationClip*> clips;
  const AnimatorController* machine = StateMachine();
  if (machine == nullptr) return clips;
  for (const AnimatorControllerLayer& layer : machine->layers) {
    for (const AnimatorState& state : layer.states) {
      AnimationClip* clip = ResolveClip(state.motion.Get());
      // Compared after resolving, so two motions overridden by the same clip yield one entry.
      if (clip && std::find(clips.begin(), clips.end(), clip) == clips.end()) clips.push_back(clip);
    }
  }
  return clips;
}

}  // namespace engine
