#pragma once
// The diver's ragdoll ability, as the game flow uses it; the characters
// subsystem fills in the behaviour.
//
// Thread: main thread only.

#include "framework/VeskBehavior.h"

namespace vesk {

class RagdollAbility : public VeskBehavior {
 public:
  // With a rigid body: the body turns kinematic, the ragdoll switches on and
  // the character dies. Without one: nothing.
  virtual void Ragdoll() = 0;
};

}  // namespace vesk
