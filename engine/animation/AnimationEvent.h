#pragma once
// A named event at a time of a clip: when the playing time of an animator's
// state passes `time` (seconds into the clip), the animator sends the scene
// message `functionName` to its object with `stringParameter` (a
// std::string) as the argument.

#include <string>

#include "engine/core/FieldList.h"

namespace engine {

struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  std::string stringParameter;

  static void DeclareFields(FieldListBuilder& f) {
    f.Add("time", &AnimationEvent::time);
    f.Add("functionName", &AnimationEvent::functionName);
    f.Add("stringParameter", &AnimationEvent::stringParameter);
  }
};

}  // namespace engine
