#pragma once
// A possible position of the goal target: its own position. No data.

#include "engine/core/Component.h"
#include "engine/core/FieldList.h"

namespace vesk {

class GoalTargetSpot : public engine::Component {
 public:
  static void DeclareFields(engine::FieldListBuilder&) {}
};

}  // namespace vesk
