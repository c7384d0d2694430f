#pragma once
// Fires (ComponentListener::Invoke) once, when the component is destroyed
// (also when its scene unloads or the application quits); only a component
// that woke gets this notice.
//
// Thread: main thread only.

#include "framework/listeners/ComponentListener.h"

namespace vesk {

class OnDestroyListener : public ComponentListener {
 protected:
  void OnRemoved() override { Invoke(); }
};

}  // namespace vesk
