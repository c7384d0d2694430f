#pragma once
// Fires (ComponentListener::Invoke) each time the component becomes enabled
// and active.
//
// Thread: main thread only.

#include "framework/listeners/ComponentListener.h"

namespace vesk {

class OnEnableListener : public ComponentListener {
 protected:
  void OnEnable() override { Invoke(); }
};

}  // namespace vesk
