#pragma once
// One condition of a transition: `parameter` tested by `mode` against
// `threshold`.

#include <string>

#include "engine/animation/AnimatorConditionMode.h"
#include "engine/core/FieldList.h"

namespace engine {

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;

  static void DeclareFields(FieldListBuilder& f) {
    f.Add("mode", &AnimatorCondition::mode)
        .Names({{"If", 0}, {"IfNot", 1}, {"Greater", 2}, {"Less", 3}, {"Equals", 4}, {"NotEqual", 5}});
    f.Add("parameter", &AnimatorCondition::parameter);
    f.Add("threshold", &AnimatorCondition::threshold);
  }
};

}  // namespace engine
