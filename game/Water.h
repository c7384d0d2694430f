#pragma once
// The pool's trigger volume. Every rigid body that enters it is tracked
// until it is destroyed or rises more than 1 unit above the surface (the y of
// the water's own position); each physics step gives tracked bodies under
// the surface drag 1 and an upward acceleration of `factor` × gravity, and
// takes the drag away above it. On entry each new body's object is sent
// "OnWaterEnter" and gets a bubble; an object carrying a WaterSplash also
// splashes, once per entering collider.
//
// Holds weak handles only: tracked bodies that are gone drop out at the next
// step. Thread: main thread (physics callbacks and fixed steps).

#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/Rigidbody.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class Water : public VeskBehavior, public engine::CollisionListener {
 public:
  // The splash effect; may be pooled (it is placed at a world point without
  // parent).
  engine::Handle<engine::GameObject> splash;
  // The bubble effect, carrying a Bubble. Copied without the pool: it is
  // placed by world pose under the body.
  engine::Handle<engine::GameObject> bubble;
  // Bodies in or just above the water, in entry order.
  std::vector<engine::Handle<engine::Rigidbody>> objects;
  // Buoyancy: the upward acceleration under the surface in multiples of
  // gravity.
  float factor = 1.1f;

  static void DeclareFields(engine::FieldListBuilder& f);

  // The trigger-entry handling; also called directly with the mesh collider
  // of the first dummy of a replaced diver.
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Wake() override;
  void FixedUpdate() override;

 private:
  float SurfaceHeight() const;
  // True when the body has left the water for good (and its bubble went).
  bool StepBody(engine::Rigidbody& body, float surface);

  // A body's colliders, reused by every step.
  std::vector<engine::Collider*> _colliders;
};

}  // namespace vesk
