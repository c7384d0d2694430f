/*
 * Turns a qualifying contact into a directed jump: the touching collider is filtered by layer, the
 * landing marker is moved if asked, and the jump ability found on the hitting object receives the
 * angle and the marker's position.
 */
#include "game/Bounceable.h"

#include "characters/abilities/JumpAbility.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "framework/VeskExtensions.h"
#include "game/GameData.h"
#include "game/GameInstance.h"
#include "game/GoalTarget.h"
#include "variables/VeskLayerMask.h"

namespace vesk {

void Bounceable::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("angle", &Bounceable::angle);
  f.Add("aimGoal", &Bounceable::aimGoal);
  f.Add("target", &Bounceable::target);
}

void Bounceable::Refresh() {
  if (target) target->GetGameObject().SetActive(!aimGoal);
}

void Bounceable::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.collider == nullptr) return;
  GameData* data = gameData();
  if (data == nullptr || !data->playerLayerMask) return;
  if (!VeskExtensions::IsInLayerMask(collision.collider->GetGameObject(), data->playerLayerMask->value())) return;
  if (!target) return;

  // The marker has to move before the jump below reads its position. Without a game instance or
  // goal target it stays where it is, and the jump still goes there.
  if (aimGoal) {
    const auto instance = gameInstance();
    if (instance && instance->goalTarget) target->SetPosition(instance->goalTarget->GetTransform().Position());
  }

  // The layer test looks at the collider's object, while the ability is searched from the body's
  // object when there is one, so a collider on a child still finds it.
  engine::GameObject& hit =
      collision.rigidbody != nullptr ? collision.rigidbody->GetGameObject() : collision.collider->GetGameObject();
  if (auto* jump = hit.GetComponentInChildren<JumpAbility>(false)) jump->Jump(angle, target->Position());
}

}  // namespace vesk
