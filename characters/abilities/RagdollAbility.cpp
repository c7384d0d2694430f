/*
 * Hands the diver over from its single rigid body to the ragdoll found at Start, then reports the
 * death to the controller. Collisions reach Ragdoll only while the diver lives, but a direct call
 * to Ragdoll makes no such test.
 */
#include "characters/abilities/RagdollAbility.h"

#include "characters/BaseCharacterController.h"
#include "engine/core/GameObject.h"
#include "feedback/FeedbackDispatcher.h"
#include "feedback/FeedbackRuntimeObject.h"
#include "framework/VeskExtensions.h"

namespace vesk {

void RagdollAbility::Start() {
  BaseAbility::Start();
  _ragdoll = GetGameObject().GetComponentInChildren<BaseRagdollBehavior>();
}

void RagdollAbility::OnCollisionEnter(const engine::Collision& collision) {
  BaseCharacterController* controller = _characterController.Get();
  if (_characterState() == CharacterState::Dead) return;
  if (controller != nullptr && controller->isPlayer) FeedbackDispatcher::Execute(FeedbackType::Collision);
  if (collision.gameObject != nullptr && VeskExtensions::IsInLayerMask(*collision.gameObject, kObstacleLayer)) {
    Ragdoll();
  }
}

void RagdollAbility::Ragdoll() {
  engine::Rigidbody* body = _rigidbody.Get();
  if (body == nullptr) return;
  // Kinematic first, so forces no longer drive the main body once the ragdoll below it takes over.
  body->SetIsKinematic(true);
  if (BaseRagdollBehavior* ragdoll = _ragdoll.Get()) ragdoll->SetRagdoll(true);
  if (BaseCharacterController* controller = _characterController.Get()) controller->Death();
}

}  // namespace vesk
