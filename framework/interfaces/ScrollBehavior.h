#pragma once
// The interface's touch scroller. The user interface implements it; the
// layout rebuild of the framework only asks it to re-measure.
//
// Thread: main thread only.

#include "framework/VeskBehavior.h"

namespace vesk {

class ScrollBehavior : public VeskBehavior {
 public:
  // Re-measures the content and rebuilds items, touch bounds and limits
  // from the sizes the layout groups have just set; nothing without a
  // master canvas.
  virtual void Refresh() = 0;
};

}  // namespace vesk
