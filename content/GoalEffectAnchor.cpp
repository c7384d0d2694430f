/*
 * Copies the goal's world position into the template's local position on each update, and leaves
 * the template where it was while either one is missing.
 */
#include "content/GoalEffectAnchor.h"

#include "engine/core/GameObject.h"
#include "game/GameInstance.h"
#include "game/GoalTarget.h"

namespace content {

void GoalEffectAnchor::Update() {
  engine::Transform* target = effect.Get();
  const std::shared_ptr<vesk::GameInstance> instance = gameInstance();
  const vesk::GoalTarget* goal = instance != nullptr ? instance->goalTarget.Get() : nullptr;
  if (target == nullptr || goal == nullptr) return;
  target->SetLocalPosition(goal->GetTransform().Position());
}

}  // namespace content
