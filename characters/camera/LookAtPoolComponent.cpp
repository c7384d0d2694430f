/*
 * Aims the object at the world origin in each update and tilts it by an offset. The target only
 * decides whether the component acts; its position plays no part in the aim.
 */
#include "characters/camera/LookAtPoolComponent.h"

#include "game/GameInstance.h"
#include "game/GoalTarget.h"

namespace vesk {

void LookAtPoolComponent::DeclareFields(engine::FieldListBuilder& f) {
  BaseCameraComponent::DeclareFields(f);
  f.Add("offset", &LookAtPoolComponent::offset);
}

void LookAtPoolComponent::Update() {
  BaseCameraComponent::Update();
  // Tried again each frame while there is no target, so a goal that appears late is still picked
  // up.
  if (!target) {
    const std::shared_ptr<GameInstance> instance = gameInstance();
    // Assigned directly: the goal target only lets the component act, so no reset.
    if (instance != nullptr) {
      if (GoalTarget* goal = instance->goalTarget.Get()) target = &goal->GetTransform();
    }
  }
  FollowPosition();
}

void LookAtPoolComponent::FollowPosition() {
  if (!CanExecute()) return;
  engine::Transform& transform = GetTransform();
  transform.LookAt(engine::Vector3{}, engine::Vector3::up);
  // LookAt has just replaced the rotation, so the offset does not build up: a pitch of 20 becomes
  // 30 on every frame.
  transform.SetRotation(engine::Quaternion::Euler(transform.EulerAngles() + offset));
}

}  // namespace vesk
