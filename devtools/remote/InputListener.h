#pragma once
// Sends the phone's touches to the developer's host tool: the screen size
// once at start, then every frame with a touch the first touch's phase and
// position (nothing for a cancelled touch).
//
// Thread: main thread only.

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class LANClient;

class InputListener : public VeskBehavior {
 public:
  // The LANClient on the same object, found at start.
  engine::Handle<LANClient> lanClient;

  static void DeclareFields(engine::FieldListBuilder& f) { VeskBehavior::DeclareFields(f); }

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace vesk
