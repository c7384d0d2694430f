#pragma once
// A hazard: a character under the player layers that enters or hits it
// dies, whatever the game state.
//
// Thread: main thread only; the handlers run in the physics step.

#include "engine/core/FieldList.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionListener.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class BaseDeathTrigger : public VeskBehavior, public engine::CollisionListener {
 public:
  static void DeclareFields(engine::FieldListBuilder& f) { VeskBehavior::DeclareFields(f); }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace vesk
