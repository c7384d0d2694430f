#pragma once
// The on-device log console's root object as the debug menu finds it: the
// menu switches the object on and off and opens the console when it
// switches it on.
//
// Thread: main thread only.

#include "framework/VeskBehavior.h"

namespace vesk {

class LogConsole : public VeskBehavior {
 public:
  static void DeclareFields(engine::FieldListBuilder& f) { VeskBehavior::DeclareFields(f); }

  // Shows the console's log window; closing is the window's own button.
  virtual void Open() { _open = true; }
  virtual void Close() { _open = false; }
  bool IsOpen() const { return _open; }

 private:
  bool _open = false;
};

}  // namespace vesk
