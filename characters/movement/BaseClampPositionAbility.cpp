/*
 * Moves the object back inside its limits in each update by rewriting its world position. For each
 * clamped axis the position is turned into the object's own axes, one coordinate is replaced and
 * the result is turned back, with the rotation left as it is. Mirrored minimums are renewed first,
 * so the clamps work with the current maximums.
 */
#include "characters/movement/BaseClampPositionAbility.h"

namespace vesk {

namespace {

// Returns a reference into `v`, so the one helper serves both reading and writing.
float& Coordinate(engine::Vector3& v, BaseClampPositionAbility::Axis axis) {
  switch (axis) {
    case BaseClampPositionAbility::Axis::X:
      return v.x;
    case BaseClampPositionAbility::Axis::Y:
      return v.y;
    case BaseClampPositionAbility::Axis::Z:
      break;
  }
  return v.z;
}

}  // namespace

void BaseClampPositionAbility::DeclareFields(engine::FieldListBuilder& f) {
  BaseAbility::DeclareFields(f);
  f.Add("xClamp", &BaseClampPositionAbility::xClamp);
  f.Add("xMirror", &BaseClampPositionAbility::xMirror);
  f.Add("xMin", &BaseClampPositionAbility::xMin);
  f.Add("xMax", &BaseClampPositionAbility::xMax);
  f.Add("yClamp", &BaseClampPositionAbility::yClamp);
  f.Add("yMirror", &BaseClampPositionAbility::yMirror);
  f.Add("yMin", &BaseClampPositionAbility::yMin);
  f.Add("yMax", &BaseClampPositionAbility::yMax);
  f.Add("zClamp", &BaseClampPositionAbility::zClamp);
  f.Add("zMirror", &BaseClampPositionAbility::zMirror);
  f.Add("zMin", &BaseClampPositionAbility::zMin);
  f.Add("zMax", &BaseClampPositionAbility::zMax);
}

void BaseClampPositionAbility::Refresh() {
  // A mirrored minimum is overwritten on each refresh: xMax 4 gives xMin -4, whatever was set
  // before.
  if (xMirror) xMin = -xMax;
  if (yMirror) yMin = -yMax;
  if (zMirror) zMin = -zMax;
}

float BaseClampPositionAbility::GetPosition(Axis axis) {
  const engine::Transform& transform = GetTransform();
  engine::Vector3 local = engine::Quaternion::Inverse(transform.Rotation()) * transform.Position();
  return Coordinate(local, axis);
}

void BaseClampPositionAbility::SetPosition(Axis axis, float value) {
  engine::Transform& transform = GetTransform();
  const engine::Quaternion rotation = transform.Rotation();
  engine::Vector3 local = engine::Quaternion::Inverse(rotation) * transform.Position();
  // At world (3, 0, 0), turned 180 degrees about up, local x is -3; writing -2 puts the object at
  // world (2, 0, 0).
  Coordinate(local, axis) = value;
  transform.SetPosition(rotation * local);
}

void BaseClampPositionAbility::Clamp(Axis axis, float min, float max) {
  if (GetPosition(axis) < min) SetPosition(axis, min);
  // The position is read again because the line above may have moved it: with min 2 and max -2, a
  // coordinate of 0 goes to 2 and then to -2.
  if (GetPosition(axis) > max) SetPosition(axis, max);
}

void BaseClampPositionAbility::Update() {
  if (!CanExecute()) return;
  Refresh();
  // The local axes are at right angles, so correcting one leaves the other two coordinates as they
  // were, apart from rounding.
  if (xClamp) Clamp(Axis::X, xMin, xMax);
  if (yClamp) Clamp(Axis::Y, yMin, yMax);
  if (zClamp) Clamp(Axis::Z, zMin, zMax);
}

}  // namespace vesk
