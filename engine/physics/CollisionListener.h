#pragma once
// The collision and trigger hooks. A component that implements this
// interface (a Behaviour, typically, next to its Behaviour base) receives,
// within each fixed step after the physics step (FramePhase::Collisions),
// the events of the colliders on its own object and of the colliders
// attached to a rigid body on its object:
//   - Enter in the first step two colliders touch (triggers: overlap), Stay
//     in every later step they still do, Exit in the first step they no
//     longer do (sent while both colliders still exist);
//   - trigger events when either collider is a trigger, collision events
//     otherwise.
// Behaviours receive them only while enabled and active, after their Start.
// The arguments are valid during the call only. Hooks may change the world
// (destroy, switch kinematic, move bodies): the changes apply from the next
// step.
//
// Thread: main thread only.

#include "engine/physics/Collision.h"

namespace engine {

class Collider;

class CollisionListener {
 public:
  virtual ~CollisionListener() = default;

  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  // `other` is the collider on the other side of the overlap.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
