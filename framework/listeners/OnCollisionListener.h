#pragma once
// Fires on one kind of collision notice (`collisionType`) of the colliders on
// its object and of those attached to a rigid body on it, when the other
// party's object is on a layer of `layerMask`. The other party's object is
// that of its rigid body when it has one, else that of its collider. Firing
// raises `sceneEvent`, then sends `message` (when wanted) to the other
// party's body object when `sendOnRigidbody` and it has a body, else to this
// listener's own object. It does not go through Invoke.
//
// The default mask is empty: such a listener never fires.
//
// Thread: main thread; notices come during the physics step.

#include <cstdint>

#include "engine/physics/Collision.h"
#include "engine/physics/CollisionListener.h"
#include "framework/listeners/ComponentListener.h"
#include "variables/LayerMask.h"

namespace vesk {

class OnCollisionListener : public ComponentListener, public engine::CollisionListener {
 public:
  enum class CollisionType : std::int32_t { Enter = 0, Stay = 1, Exit = 2 };

  bool sendOnRigidbody = true;
  LayerMask layerMask = MaskFromBits(0);
  CollisionType collisionType = CollisionType::Enter;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Each answers only when `collisionType` is its own kind; Stay comes once
  // per physics step while the contact lasts.
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

  // The layer test, the event and the message, as described above.
  virtual void OnCollision(const engine::Collision& collision);
};

}  // namespace vesk
