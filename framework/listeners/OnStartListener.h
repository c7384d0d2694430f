#pragma once
// Fires (ComponentListener::Invoke) once, when the component starts (its
// first frame after it was enabled and active).
//
// Thread: main thread only.

#include "framework/listeners/ComponentListener.h"

namespace vesk {

class OnStartListener : public ComponentListener {
 protected:
  void Start() override { Invoke(); }
};

}  // namespace vesk
