/*
 * Keeps a default for each value kind side by side with the type tag, so the field list loads any
 * parameter through the same five entries.
 */
#pragma once
// A parameter a controller declares, with its starting value.

#include <string>

#include "engine/animation/AnimatorControllerParameterType.h"
#include "engine/core/FieldList.h"

namespace engine {

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  // Bools; triggers start unset.
  bool defaultBool = false;

  static void DeclareFields(FieldListBuilder& f) {
    f.Add("name", &AnimatorControllerParameter::name);
    // The numbers follow the enumerator order, Float 0 to Trigger 3; reordering the enum alone
    // would load names as the wrong type.
    f.Add("type", &AnimatorControllerParameter::type)
        .Names({{"Float", 0}, {"Int", 1}, {"Bool", 2}, {"Trigger", 3}});
    f.Add("defaultFloat", &AnimatorControllerParameter::defaultFloat);
    f.Add("defaultInt", &AnimatorControllerParameter::defaultInt);
    f.Add("defaultBool", &AnimatorControllerParameter::defaultBool);
  }
};

}  // namespace engine
