#pragma once
// Marks the interface's master canvas. The user interface fills in the rest
// of this component; the framework only asks it for its canvas.
//
// Thread: main thread only.

#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class UICanvas : public VeskBehavior {
 public:
  // The canvas component on the same object, fetched on first use and kept;
  // null when the object has none.
  virtual engine::Canvas* Canvas() {
    if (!_canvas.Exists()) _canvas = GetComponent<engine::Canvas>();
    return _canvas.Get();
  }

 private:
  engine::Handle<engine::Canvas> _canvas;
};

}  // namespace vesk
