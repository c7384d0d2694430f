#pragma once
// One state of a layer: its name (unique in the layer), the clip it plays
// (`motion`, may be none), its playback speed (times the float parameter
// `speedParameter` when one is named), an optional tag and its outgoing
// transitions, tested in order.

#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorStateTransition.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"

namespace engine {

struct AnimatorState {
  std::string name;
  Handle<AnimationClip> motion;
  float speed = 1.0f;
  std::string speedParameter;
  std::string tag;
  std::vector<AnimatorStateTransition> transitions;

  static void DeclareFields(FieldListBuilder& f) {
    f.Add("name", &AnimatorState::name);
    f.Add("motion", &AnimatorState::motion);
    f.Add("speed", &AnimatorState::speed);
    f.Add("speedParameter", &AnimatorState::speedParameter);
    f.Add("tag", &AnimatorState::tag);
    f.Add("transitions", &AnimatorState::transitions);
  }
};

}  // namespace engine
