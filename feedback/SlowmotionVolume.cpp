/*
 * Answers a trigger entry by climbing from the collider to its topmost parent, searching down for
 * a CharacterController, and raising the Slowmotion feedback if that diver is the player's and not
 * dead.
 */
#include "feedback/SlowmotionVolume.h"

#include "characters/CharacterController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "feedback/FeedbackDispatcher.h"

namespace vesk {

void SlowmotionVolume::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& root = other.GetGameObject().GetTransform().Root().GetGameObject();
  const CharacterController* diver = root.GetComponentInChildren<CharacterController>(false);
  if (diver == nullptr || !diver->isPlayer || diver->characterState == CharacterState::Dead) return;
  FeedbackDispatcher::Execute(FeedbackType::Slowmotion);
}

}  // namespace vesk
