#pragma once
// Moves a whole group of characters as one: the input, locks and speed are
// computed once for the crowd, and every living member with a body gets the
// acceleration toward that goal from its own velocity. Every change of the
// group is handed to the crowd-following cameras.
//
// Thread: main thread only.

#include <cstdint>
#include <vector>

#include "characters/movement/BaseMoveAbility.h"

namespace vesk {

class BaseCameraFollowCrowdPosition;
class BaseCharacterController;

class BaseCrowdMoveAbility : public BaseMoveAbility {
 public:
  // List: members set in the scene or through Add/RemoveController;
  // Children: the characters on this object and below it.
  enum class CrowdType : std::int32_t { List = 0, Children = 1 };

  CrowdType crowdType = CrowdType::List;
  std::vector<engine::Handle<BaseCharacterController>> controllers;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Enabled, at least one member, not stunned.
  bool CanExecute() override;
  void Move(const engine::Vector3& direction) override;
  // controllers = every character on this object and below, without its own.
  virtual void GetChildren();
  // Every crowd camera found at start gets the members' objects, in order.
  virtual void SetCameraTargets();
  virtual engine::Vector3 GetForce(const engine::Vector3& speedVector, const engine::Rigidbody& body);
  // Zeroes the body's x and z velocity by the four locks, in world axes.
  virtual void LockVelocity(engine::Rigidbody& body);
  // Adds unless present, then SetCameraTargets.
  virtual void AddController(BaseCharacterController* controller);
  // Removes if present, then SetCameraTargets.
  virtual void RemoveController(BaseCharacterController* controller);

  using BaseMoveAbility::GetForce;
  using BaseMoveAbility::LockVelocity;

 protected:
  void Start() override;
  void OnChildrenChanged() override;

  std::vector<engine::Handle<BaseCameraFollowCrowdPosition>> _cameraFollowCrowds;
};

}  // namespace vesk
