#pragma once
// The frame-rate and memory monitor's root object as the debug menu finds
// it: the menu switches the object on and off, and fades the advanced view,
// the first active object below it whose name contains "ADVANCED" (it
// carries a canvas group). The monitor's readings are the presenter's.
//
// Thread: main thread only.

#include "framework/VeskBehavior.h"

namespace vesk {

class FrameRateMonitor : public VeskBehavior {
 public:
  static void DeclareFields(engine::FieldListBuilder& f) { VeskBehavior::DeclareFields(f); }
};

}  // namespace vesk
