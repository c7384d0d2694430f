#pragma once
// One key of a transform pose curve: at `time` seconds, the local position,
// rotation and scale of the transform.

#include "engine/core/FieldList.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct TransformKeyframe {
  float time = 0.0f;
  Vector3 localPosition;
  Quaternion localRotation = Quaternion::identity;
  Vector3 localScale = Vector3::one;

  static void DeclareFields(FieldListBuilder& f) {
    f.Add("time", &TransformKeyframe::time);
    f.Add("localPosition", &TransformKeyframe::localPosition);
    f.Add("localRotation", &TransformKeyframe::localRotation);
    f.Add("localScale", &TransformKeyframe::localScale);
  }
};

}  // namespace engine
