#pragma once
// Turns a particle effect's self-destruction into a return to the pool: the
// system's stop action "destroy" becomes "notify", and on that notice the
// component passes its object to Destroy (a pooled copy goes back to the
// pool, anything else is destroyed as before).
//
// Thread: main thread only.

#include "engine/core/Handle.h"
#include "engine/rendering/ParticleSystem.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class PooledParticles : public VeskBehavior {
 public:
  // Also called by the particle effects after they set a stop action.
  void Setup();

 protected:
  void Wake() override;

  // The particle system of this object, cached at wake.
  engine::Handle<engine::ParticleSystem> _particleSystem;
};

}  // namespace vesk
