#pragma once
// Fires on one kind of trigger notice (`triggerType`) of the colliders on its
// object and of those attached to a rigid body on it, when the other
// collider's own object is on a layer of `layerMask`. Firing raises
// `sceneEvent`, then sends `message` (when wanted) to the object of the rigid
// body the other collider is attached to when `sendOnRigidbody` and there is
// one (a body on a parent object, for example), else to this listener's own
// object. It does not go through Invoke.
//
// The default mask is empty: such a listener never fires.
//
// Thread: main thread; notices come during the physics step.

#include <cstdint>

#include "engine/physics/CollisionListener.h"
#include "framework/listeners/ComponentListener.h"
#include "variables/LayerMask.h"

namespace engine {
class Collider;
}

namespace vesk {

class OnTriggerListener : public ComponentListener, public engine::CollisionListener {
 public:
  enum class TriggerType : std::int32_t { Enter = 0, Stay = 1, Exit = 2 };

  LayerMask layerMask = MaskFromBits(0);
  TriggerType triggerType = TriggerType::Enter;
  bool sendOnRigidbody = true;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Each answers only when `triggerType` is its own kind; Stay comes once per
  // physics step while the other collider stays inside.
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The layer test, the event and the message, as described above.
  virtual void OnTrigger(engine::Collider& other);
};

}  // namespace vesk
