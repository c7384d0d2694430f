#pragma once
// Relaunches a diver that lands on it: a collider on a player layer makes
// the first JumpAbility of the hitting body's object jump at `angle` degrees
// onto `target` (moved onto the goal target first when `aimGoal` is set).
//
// Thread: main thread (collision callbacks).

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/CollisionListener.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class Bounceable : public VeskBehavior, public engine::CollisionListener {
 public:
  // Launch angle, degrees.
  float angle = 85.0f;
  bool aimGoal = false;
  // The landing point: a marker object in the scene.
  engine::Handle<engine::Transform> target;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Shows the target marker exactly when `aimGoal` is clear.
  void Refresh();

  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace vesk
