#pragma once
// Scrolls the main texture of the mesh renderer on the same object to the
// left, `speed` texture units per second of real time since start-up (so it
// runs on in pauses).
//
// Thread: main thread (frame update).

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"

namespace vesk {

class PositionOffset : public engine::Behaviour {
 public:
  float speed = 0.1f;

  static void DeclareFields(engine::FieldListBuilder& f) { f.Add("speed", &PositionOffset::speed); }

 protected:
  void Update() override;
};

}  // namespace vesk
