#pragma once
// Marks the interface's master canvas, the one other parts measure against
// (VeskUtilities::GetMasterCanvas). The game manager starts the level at once
// when no UICanvas is loaded.
//
// Thread: main thread only.

#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class UICanvas : public VeskBehavior {
 public:
  // The canvas component on the same object, fetched on first read and kept;
  // null when the object has none.
  engine::Canvas* Canvas() {
    if (!_canvas.Exists()) _canvas = GetComponent<engine::Canvas>();
    return _canvas.Get();
  }

 private:
  engine::Handle<engine::Canvas> _canvas;
};

}  // namespace vesk
