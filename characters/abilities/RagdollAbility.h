#pragma once
// Turns the diver into a ragdoll and kills it: when it hits an object in the
// layer "Obstacle", or when the goal target takes a diver that scored. Every
// collision that begins while the player's diver lives raises the
// "Collision" feedback, whatever it hit.
//
// Thread: main thread only.

#include "characters/BaseAbility.h"
#include "characters/abilities/BaseRagdollBehavior.h"
#include "engine/core/Handle.h"
#include "engine/physics/CollisionListener.h"

namespace vesk {

class RagdollAbility : public BaseAbility, public engine::CollisionListener {
 public:
  static constexpr const char* kObstacleLayer = "Obstacle";

  // Not read.
  float force = 5;

  static void DeclareFields(engine::FieldListBuilder& f) {
    BaseAbility::DeclareFields(f);
    f.Add("force", &RagdollAbility::force);
  }

  // Without a rigid body nothing; otherwise the body turns kinematic, the
  // ragdoll below the diver (when there is one) switches on and the
  // controller dies.
  virtual void Ragdoll();

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider&) override {}

  BaseRagdollBehavior* ragdoll() const { return _ragdoll.Get(); }

 protected:
  void Start() override;

 private:
  engine::Handle<BaseRagdollBehavior> _ragdoll;
};

}  // namespace vesk
