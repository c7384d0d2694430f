#pragma once
// Marks the bubble effect the water puts on a tracked body, so that the
// water can find and remove it when the body leaves.

#include "engine/core/Component.h"
#include "engine/core/FieldList.h"

namespace vesk {

class Bubble : public engine::Component {
 public:
  static void DeclareFields(engine::FieldListBuilder&) {}
};

}  // namespace vesk
