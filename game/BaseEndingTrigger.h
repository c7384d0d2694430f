#pragma once
// The finish line of a run-style level: a character under the player
// layers crossing it while the game is playing finishes its level and the
// line plays its particles (and the "Finish" feedback for the player).
//
// Thread: main thread only; the handler runs in the physics step.

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionListener.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class BaseEndingTrigger : public VeskBehavior, public engine::CollisionListener {
 public:
  static constexpr const char* kFinishFeedback = "Finish";

  // Passed to the character's LevelFinished.
  bool endLevel = true;

  static void DeclareFields(engine::FieldListBuilder& f);

  void OnTriggerEnter(engine::Collider& other) override;
  virtual void Trigger(engine::GameObject& other);
  virtual void Feedbacks(bool isPlayer);
};

}  // namespace vesk
