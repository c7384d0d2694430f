/*
 * Holds a character inside its limits by switching direction locks on the move ability found in
 * Start. Each update renews the mirrored limits, measures the object along its own axes and
 * rewrites the locks, so they open again once it is back inside.
 */
#include "characters/movement/BaseClampMoveAbility.h"

#include "characters/movement/BaseMoveAbility.h"
#include "engine/core/Log.h"

namespace vesk {

void BaseClampMoveAbility::DeclareFields(engine::FieldListBuilder& f) {
  BaseAbility::DeclareFields(f);
  f.Add("xClamp", &BaseClampMoveAbility::xClamp);
  f.Add("xMirror", &BaseClampMoveAbility::xMirror);
  f.Add("xMin", &BaseClampMoveAbility::xMin);
  f.Add("xMax", &BaseClampMoveAbility::xMax);
  f.Add("zClamp", &BaseClampMoveAbility::zClamp);
  f.Add("zMirror", &BaseClampMoveAbility::zMirror);
  f.Add("zMin", &BaseClampMoveAbility::zMin);
  f.Add("zMax", &BaseClampMoveAbility::zMax);
}

void BaseClampMoveAbility::Start() {
  BaseAbility::Start();
  _moveAbility = GetComponent<BaseMoveAbility>();
  // Without a move ability there is nothing to lock, and Update returns early each frame.
  if (!_moveAbility) engine::Log::Warning("No BaseMoveAbility found", this);
}

void BaseClampMoveAbility::Refresh() {
  if (xMirror) xMin = -xMax;
  if (zMirror) zMin = -zMax;
}

float BaseClampMoveAbility::LocalCoordinate(const engine::Transform& transform, Axis axis) {
  // Undoing the rotation gives the position along the object's own axes: at world (3, 0, 0),
  // turned 180 degrees about up, x is -3. Turning on the spot therefore changes the coordinate.
  const engine::Vector3 local = engine::Quaternion::Inverse(transform.Rotation()) * transform.Position();
  switch (axis) {
    case Axis::X:
      return local.x;
    case Axis::Y:
      return local.y;
    case Axis::Z:
      return local.z;
  }
  return 0;
}

float BaseClampMoveAbility::GetPosition(Axis axis) { return LocalCoordinate(GetTransform(), axis); }

void BaseClampMoveAbility::Update() {
  BaseMoveAbility* move = _moveAbility.Get();
  if (!CanExecute() || move == nullptr) return;
  Refresh();
  if (xClamp) {
    const float x = GetPosition(Axis::X);
    // With xMax 5, x = 5.1 locks right and leaves left free for the way back; exactly 5 locks
    // nothing.
    move->lockRightMovement = x > xMax;
    move->lockLeftMovement = x < xMin;
  }
  if (zClamp) {
    const float z = GetPosition(Axis::Z);
    move->lockFrontMovement = z > zMax;
    move->lockBackMovement = z < zMin;
  }
}

}  // namespace vesk
