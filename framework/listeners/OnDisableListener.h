#pragma once
// Fires (ComponentListener::Invoke) each time the component becomes disabled
// or its object inactive (also on its way out when it is destroyed while
// enabled).
//
// Thread: main thread only.

#include "framework/listeners/ComponentListener.h"

namespace vesk {

class OnDisableListener : public ComponentListener {
 protected:
  void OnDisable() override { Invoke(); }
};

}  // namespace vesk
