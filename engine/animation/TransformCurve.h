#pragma once
// The keys of one transform in a clip. `path` names the transform below the
// animated object by child names joined with '/' ("" is the object itself).
// Which channels the curve drives is set per channel; keys are kept sorted
// by time.

#include <string>
#include <vector>

#include "engine/animation/TransformKeyframe.h"
#include "engine/core/FieldList.h"

namespace engine {

struct TransformCurve {
  std::string path;
  bool position = true;
  bool rotation = true;
  bool scale = false;
  std::vector<TransformKeyframe> keys;

  static void DeclareFields(FieldListBuilder& f) {
    f.Add("path", &TransformCurve::path);
    f.Add("position", &TransformCurve::position);
    f.Add("rotation", &TransformCurve::rotation);
    f.Add("scale", &TransformCurve::scale);
    f.Add("keys", &TransformCurve::keys);
  }
};

}  // namespace engine
