#pragma once
// The trigger floating in the pool. The first contact of each diver (known
// by the root of the entering collider) scores a point for the diver's
// platform, flashes the target and, 2 s of unscaled time later, finishes
// the diver off. It registers itself as the per-run record's `goalTarget`
// and, from level 2 on, jumps to a random GoalTargetSpot when it wakes and
// (with `reposition`) whenever the player's platform respawns after a point.
//
// Thread: main thread (wake, trigger callbacks, delayed calls).

#include <vector>

#include "characters/CharacterController.h"
#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/physics/CollisionListener.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class GoalTarget : public VeskBehavior, public engine::CollisionListener {
 public:
  // Played on every goal.
  engine::Handle<engine::ParticleSystem> ps;
  // Move to a random spot after each of the player's points (not on level 1).
  bool reposition = false;
  // The visible target; its material's main colour flashes on a goal.
  engine::Handle<engine::MeshRenderer> mesh;
  // Divers that have already scored here; only grows. Weak: a removed diver
  // reads as none and can never score again anyway.
  std::vector<engine::Handle<CharacterController>> blacklist;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Onto a random active spot when `reposition` is set and the level is not
  // level 1; bound to the game data's onPlayerScoreAndRespawn.
  void Move();

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Wake() override;

 private:
  // The goal follow-up, 2 s after a goal.
  static void FinishOff(CharacterController& diver);
  // Onto a spot drawn among the active GoalTargetSpots; none: stays.
  void MoveToRandomSpot();
  bool IsFirstLevel() const;
};

}  // namespace vesk
