#pragma once
// Marks a candidate aim point of the computer opponent: its position. The
// opponent's aim ability finds these among the loaded scenes.

#include "engine/core/Component.h"
#include "engine/core/FieldList.h"

namespace vesk {

class PointOfInterest : public engine::Component {
 public:
  static void DeclareFields(engine::FieldListBuilder&) {}
};

}  // namespace vesk
