#pragma once
// A collectible diamond in a level: the player's character collects it for
// one diamond (level count first, then the balance). A character of an
// excluded kind still uses it up: the trigger is switched off before the
// kind is tested.
//
// Scene data: a sphere trigger on the object, both particle systems and at
// least one child (the visible diamond). The shrink runs on game time.
//
// Thread: main thread only.

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/ParticleSystem.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class BaseCharacterController;

class BaseDiamondBehavior : public VeskBehavior, public engine::CollisionListener {
 public:
  static constexpr float kShrinkDuration = 0.5f;

  bool triggerWithPlayer = true;
  bool triggerWithBot = true;
  engine::Handle<engine::ParticleSystem> loopingParticles;
  engine::Handle<engine::ParticleSystem> collectedParticles;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Only while the game plays, for a collider on a character or below one.
  virtual void BehaviorHit(engine::Collider& collider);
  virtual void Collected(BaseCharacterController& character);

  engine::SphereCollider* Trigger() const { return _sphereCollider.Get(); }

 protected:
  void Wake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Handle<engine::SphereCollider> _sphereCollider;
};

}  // namespace vesk
