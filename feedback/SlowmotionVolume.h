#pragma once
// A trigger in the level that raises the Slowmotion feedback when the
// player's living diver passes into it. Its object carries a trigger
// collider; it has no settings.
//
// Thread: main thread only (trigger hooks run in the fixed step).

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/physics/CollisionListener.h"

namespace vesk {

class SlowmotionVolume : public engine::Behaviour, public engine::CollisionListener {
 public:
  static void DeclareFields(engine::FieldListBuilder& f) { engine::Behaviour::DeclareFields(f); }

  // Looks for the first active diver on the entering collider's topmost
  // parent or below it.
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace vesk
