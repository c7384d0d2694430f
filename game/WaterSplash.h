#pragma once
// Marks an object that splashes when it enters the water; `scale` sizes the
// splash (multiplied by the entering collider's smaller half size).

#include "engine/core/Component.h"
#include "engine/core/FieldList.h"

namespace vesk {

class WaterSplash : public engine::Component {
 public:
  float scale = 3.0f;

  static void DeclareFields(engine::FieldListBuilder& f) { f.Add("scale", &WaterSplash::scale); }
};

}  // namespace vesk
