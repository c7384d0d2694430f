#pragma once
// One angular limit of a joint, in degrees.

#include "engine/core/FieldList.h"

namespace engine {

struct SoftJointLimit {
  float limit = 0.0f;

  static void DeclareFields(FieldListBuilder& f) { f.Add("limit", &SoftJointLimit::limit); }
};

}  // namespace engine
