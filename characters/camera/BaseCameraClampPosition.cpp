/*
 * Limits a position to ranges along this object's axes. GetClampedPosition refreshes the mirrored
 * minimums, turns the position into those axes, passes it through Clamp for the flagged axes and
 * turns it back. Clamp reads and writes one component through GetPosition and SetPosition.
 */
#include "characters/camera/BaseCameraClampPosition.h"

namespace vesk {

void BaseCameraClampPosition::DeclareFields(engine::FieldListBuilder& f) {
  BaseCameraComponent::DeclareFields(f);
  f.Add("xClamp", &BaseCameraClampPosition::xClamp);
  f.Add("xMirror", &BaseCameraClampPosition::xMirror);
  f.Add("xMin", &BaseCameraClampPosition::xMin);
  f.Add("xMax", &BaseCameraClampPosition::xMax);
  f.Add("yClamp", &BaseCameraClampPosition::yClamp);
  f.Add("yMirror", &BaseCameraClampPosition::yMirror);
  f.Add("yMin", &BaseCameraClampPosition::yMin);
  f.Add("yMax", &BaseCameraClampPosition::yMax);
  f.Add("zClamp", &BaseCameraClampPosition::zClamp);
  f.Add("zMirror", &BaseCameraClampPosition::zMirror);
  f.Add("zMin", &BaseCameraClampPosition::zMin);
  f.Add("zMax", &BaseCameraClampPosition::zMax);
}

void BaseCameraClampPosition::Refresh() {
  // Overwrites the stored minimum, so a mirrored axis is set by its maximum: xMax = 5 gives the
  // range -5 to 5.
  if (xMirror) xMin = -xMax;
  if (yMirror) yMin = -yMax;
  if (zMirror) zMin = -zMax;
}

engine::Vector3 BaseCameraClampPosition::GetClampedPosition(const engine::Vector3& position) {
  // The clamp has its own target and execution type; with the default settings it passes positions
  // through until it has acquired a player.
  if (!CanExecute()) return position;
  Refresh();
  const engine::Quaternion rotation = GetTransform().Rotation();
  // With the object turned a quarter about y, xMin and xMax limit movement along world z.
  engine::Vector3 local = engine::Quaternion::Inverse(rotation) * position;
  if (xClamp) local = Clamp(local, Axis::X, xMin, xMax);
  if (yClamp) local = Clamp(local, Axis::Y, yMin, yMax);
  if (zClamp) local = Clamp(local, Axis::Z, zMin, zMax);
  return rotation * local;
}

engine::Vector3 BaseCameraClampPosition::Clamp(const engine::Vector3& position, Axis axis, float min, float max) {
  engine::Vector3 result = position;
  if (GetPosition(result, axis) < min) result = SetPosition(result, axis, min);
  if (GetPosition(result, axis) > max) result = SetPosition(result, axis, max);
  return result;
}

float BaseCameraClampPosition::GetPosition(const engine::Vector3& position, Axis axis) {
  switch (axis) {
    case Axis::X:
      return position.x;
    case Axis::Y:
      return position.y;
    case Axis::Z:
      return position.z;
  }
  return 0;
}

engine::Vector3 BaseCameraClampPosition::SetPosition(const engine::Vector3& position, Axis axis, float value) {
  engine::Vector3 result = position;
  switch (axis) {
    case Axis::X:
      result.x = value;
      break;
    case Axis::Y:
      result.y = value;
      break;
    case Axis::Z:
      result.z = value;
      break;
  }
  return result;
}

}  // namespace vesk
