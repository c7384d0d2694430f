#pragma once
// The debug menu's builder, as the game manager uses it when it wakes; the
// developer tools fill in the behaviour. Found through the manager registry.
//
// Thread: main thread only.

#include "framework/VeskBehavior.h"

namespace vesk {

class DebugPopulate : public VeskBehavior {
 public:
  // Builds the menu's editors from the game data (its global actions among
  // them), restores a custom profile and applies the selected one.
  virtual void Init() = 0;
};

}  // namespace vesk
