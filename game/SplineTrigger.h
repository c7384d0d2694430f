#pragma once
// A trigger volume that hands its spline to a character's spline-following
// ability: when a collider on the player layers (the game data's
// playerLayerMask) enters it, the BaseSplineAbility on the collider's
// character takes the nearest Spline at or above the trigger.
//
// Scene data: a trigger collider on the object.
//
// Thread: main thread only.

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionListener.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class Spline;

class SplineTrigger : public VeskBehavior, public engine::CollisionListener {
 public:
  Spline* GetSpline() const;
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Wake() override;

 private:
  engine::Handle<Spline> _spline;
};

}  // namespace vesk
