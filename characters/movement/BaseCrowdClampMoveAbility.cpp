/*
 * Scans the members of the crowd ability found on the same object and tests each one against the
 * inherited limits. The combined result is published every frame as that ability's four lock
 * flags, which its Move reads in the physics step.
 */
#include "characters/movement/BaseCrowdClampMoveAbility.h"

#include "characters/BaseCharacterController.h"
#include "characters/movement/BaseCrowdMoveAbility.h"

namespace vesk {

void BaseCrowdClampMoveAbility::Start() {
  BaseClampMoveAbility::Start();
  _crowdMoveAbility = GetComponent<BaseCrowdMoveAbility>();
}

float BaseCrowdClampMoveAbility::GetPosition(Axis axis, BaseCharacterController& member) {
  return LocalCoordinate(member.GetTransform(), axis);
}

void BaseCrowdClampMoveAbility::Update() {
  BaseCrowdMoveAbility* crowd = _crowdMoveAbility.Get();
  // Leaving here keeps the locks as they were last written.
  if (crowd == nullptr || crowd->controllers.empty()) return;
  Refresh();
  bool right = false;
  bool left = false;
  bool front = false;
  bool back = false;
  for (const auto& entry : crowd->controllers) {
    BaseCharacterController* member = entry.Get();
    if (member == nullptr) continue;
    if (xClamp) {
      const float x = GetPosition(Axis::X, *member);
      // One member past the limit is enough: with xMax 5, a single x of 5.2 blocks right for
      // everybody. A member exactly on 5 does not.
      right = right || x > xMax;
      left = left || x < xMin;
    }
    if (zClamp) {
      const float z = GetPosition(Axis::Z, *member);
      front = front || z > zMax;
      back = back || z < zMin;
    }
  }
  crowd->lockRightMovement = right;
  crowd->lockLeftMovement = left;
  crowd->lockFrontMovement = front;
  crowd->lockBackMovement = back;
}

}  // namespace vesk
