#pragma once
// One step of an end-of-level staircase. A character entering it sets the
// diamond multiplier to the step's value; landing on it ends the level
// (except on the last step, which only pays). A step that waits for the
// game data's canEndLevel lets a character standing on it finish in the
// first physics step after that flag turns true.
//
// Thread: main thread only; the handlers run in the physics step.

#include <cstdint>

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionListener.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class BaseCharacterController;

class BaseEndingStep : public VeskBehavior, public engine::CollisionListener {
 public:
  bool isLastStep = false;
  // The diamond multiplier this step pays.
  std::int32_t multiplicator = 1;
  engine::Handle<BaseEndingStep> previousStep;
  engine::Handle<BaseEndingStep> nextStep;
  bool shouldWaitForCanEndLevel = false;

  static void DeclareFields(engine::FieldListBuilder& f);

  void OnTriggerStay(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  // Finishes the character's level unless it is missing, no game manager is
  // registered, or the step waits and the level may not end yet.
  virtual void EndLevel(BaseCharacterController* characterController);
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void SetMultiplicator();
};

}  // namespace vesk
