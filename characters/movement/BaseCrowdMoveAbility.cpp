/*
 * Keeps a list of member handles and drives each member's rigid body toward one shared goal
 * velocity. The list is either edited through AddController and RemoveController or rebuilt from
 * the hierarchy at start and whenever the children change. Move computes the goal once with the
 * inherited input, lock and speed steps, then applies force and velocity locks member by member.
 */
#include "characters/movement/BaseCrowdMoveAbility.h"

#include <algorithm>

#include "characters/BaseCharacterController.h"
#include "characters/camera/BaseCameraFollowCrowdPosition.h"
#include "framework/VeskUtilities.h"

namespace vesk {

void BaseCrowdMoveAbility::DeclareFields(engine::FieldListBuilder& f) {
  BaseMoveAbility::DeclareFields(f);
  f.Add("crowdType", &BaseCrowdMoveAbility::crowdType);
  f.Add("controllers", &BaseCrowdMoveAbility::controllers);
}

void BaseCrowdMoveAbility::Start() {
  BaseMoveAbility::Start();
  // The cameras have to be collected before GetChildren runs, because it ends in SetCameraTargets,
  // which walks this list.
  _cameraFollowCrowds.clear();
  for (BaseCameraFollowCrowdPosition* camera : VeskUtilities::FindLoadedObjectsOfType<BaseCameraFollowCrowdPosition>(true)) {
    _cameraFollowCrowds.emplace_back(camera);
  }
  if (crowdType == CrowdType::Children) GetChildren();
}

void BaseCrowdMoveAbility::OnChildrenChanged() {
  if (crowdType == CrowdType::Children) GetChildren();
}

void BaseCrowdMoveAbility::GetChildren() {
  const BaseCharacterController* own = GetComponent<BaseCharacterController>();
  // The rebuild starts from empty, so in Children mode a controller added by hand is dropped at
  // the next child change unless it also sits in the hierarchy.
  controllers.clear();
  for (BaseCharacterController* controller : GetGameObject().GetComponentsInChildren<BaseCharacterController>()) {
    // Without a controller on this object `own` is null and every one found is kept.
    if (controller != own) controllers.emplace_back(controller);
  }
  SetCameraTargets();
}

void BaseCrowdMoveAbility::SetCameraTargets() {
  for (const auto& entry : _cameraFollowCrowds) {
    BaseCameraFollowCrowdPosition* camera = entry.Get();
    if (camera == nullptr) continue;
    std::vector<engine::Handle<engine::GameObject>> targets;
    for (const auto& member : controllers) {
      if (BaseCharacterController* controller = member.Get()) targets.emplace_back(&controller->GetGameObject());
    }
    camera->targets = std::move(targets);
  }
}

// Replaces the base test, so the leader needs neither a character controller nor a rigid body of
// its own.
bool BaseCrowdMoveAbility::CanExecute() { return Enabled() && !controllers.empty() && !_stunned; }

void BaseCrowdMoveAbility::Move(const engine::Vector3& direction) {
  if (!CanExecute()) return;
  // Outside play a zero direction leaves only movementOffset as the goal, which brakes the
  // members. GetSpeed also stores `movement`, which GetForce relies on for each member to choose
  // between the acceleration and deceleration limits, so it must run before the loop.
  const engine::Vector3 speedVector = GetSpeed(GetLockedDirections(IsGamePlaying() ? direction : engine::Vector3{}));
  for (const auto& member : controllers) {
    BaseCharacterController* controller = member.Get();
    // A dead member gets neither force nor velocity lock, while the rest of the crowd moves on.
    if (controller == nullptr || controller->characterState == CharacterState::Dead) continue;
    engine::Rigidbody* body = controller->rigidbody();
    if (body == nullptr) body = controller->GetComponent<engine::Rigidbody>();
    if (body == nullptr) continue;
    body->AddForce(GetForce(speedVector, *body), engine::ForceMode::Acceleration);
    LockVelocity(*body);
  }
  if (_characterController) UpdateIdleOrRunning();
}

engine::Vector3 BaseCrowdMoveAbility::GetForce(const engine::Vector3& speedVector, const engine::Rigidbody& body) {
  // ForceFor turns local directions by this object's rotation, so all members steer by the crowd's
  // axes and not by their own facing.
  return ForceFor(speedVector, body);
}

void BaseCrowdMoveAbility::LockVelocity(engine::Rigidbody& body) {
  // With the right lock set, a velocity of (3, 0, -2) becomes (0, 0, -2); motion away from the
  // locked side is kept.
  engine::Vector3 velocity = body.Velocity();
  if ((velocity.x > 0 && lockRightMovement) || (velocity.x < 0 && lockLeftMovement)) velocity.x = 0;
  if ((velocity.z > 0 && lockFrontMovement) || (velocity.z < 0 && lockBackMovement)) velocity.z = 0;
  body.SetVelocity(velocity);
}

void BaseCrowdMoveAbility::AddController(BaseCharacterController* controller) {
  const bool present = std::any_of(controllers.begin(), controllers.end(),
                                   [controller](const auto& member) { return member.Get() == controller; });
  // A null controller is not added, yet the camera targets are still refreshed below.
  if (controller != nullptr && !present) controllers.emplace_back(controller);
  SetCameraTargets();
}

void BaseCrowdMoveAbility::RemoveController(BaseCharacterController* controller) {
  std::erase_if(controllers, [controller](const auto& member) { return member.Get() == controller; });
  SetCameraTargets();
}

}  // namespace vesk
