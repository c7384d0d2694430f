/*
 * Builds wire boxes, swept boxes and arrows out of single debug lines and rays. A Box turns a
 * centre, half extents and an orientation into eight corners, and the drawing methods join those
 * corners edge by edge. The box methods return early unless the build is a debug one, while the
 * arrow, corner and vector helpers carry no such check. No state is shared, so calls may come in
 * any order.
 */
#include "framework/debug/VeskDebug.h"

#include "framework/debug/DebugDraw.h"

namespace vesk {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

// Only the -z face is written out. With half extents (1, 2, 3) the front top left is (-1, 2, -3),
// and negating the front bottom right (1, -2, -3) gives the back top left (-1, 2, 3).
VeskDebug::Box::Box(const Vector3& origin_, const Vector3& halfExtents)
    : localFrontTopLeft(-halfExtents.x, halfExtents.y, -halfExtents.z),
      localFrontTopRight(halfExtents.x, halfExtents.y, -halfExtents.z),
      localFrontBottomLeft(-halfExtents.x, -halfExtents.y, -halfExtents.z),
      localFrontBottomRight(halfExtents.x, -halfExtents.y, -halfExtents.z),
      origin(origin_) {}

VeskDebug::Box::Box(const Vector3& origin_, const Vector3& halfExtents, const Quaternion& orientation)
    : Box(origin_, halfExtents) {
  // The delegated constructor has already filled the corners, so there is something to turn here.
  Rotate(orientation);
}

void VeskDebug::Box::Rotate(const Quaternion& orientation) {
  // The corners are relative to the origin, so the pivot is zero and the centre stays put. Each
  // call turns the already turned corners, so successive rotations add up.
  localFrontTopLeft = RotatePointAroundPivot(localFrontTopLeft, Vector3::zero, orientation);
  localFrontTopRight = RotatePointAroundPivot(localFrontTopRight, Vector3::zero, orientation);
  localFrontBottomLeft = RotatePointAroundPivot(localFrontBottomLeft, Vector3::zero, orientation);
  localFrontBottomRight = RotatePointAroundPivot(localFrontBottomRight, Vector3::zero, orientation);
}

bool VeskDebug::IsEnable() { return DebugDraw::IsDebugBuild(); }

void VeskDebug::DrawBox(const Vector3& origin, const Vector3& halfExtents, const Quaternion& orientation,
                        const Color& color) {
  if (!IsEnable()) return;
  DrawBox(Box(origin, halfExtents, orientation), color);
}

void VeskDebug::DrawBox(const Box& box, const Color& color) {
  // Tested again because callers can reach this overload directly with a Box of their own.
  if (!IsEnable()) return;
  DebugDraw::DrawLine(box.frontTopLeft(), box.frontTopRight(), color);
  DebugDraw::DrawLine(box.frontTopRight(), box.frontBottomRight(), color);
  DebugDraw::DrawLine(box.frontBottomRight(), box.frontBottomLeft(), color);
  DebugDraw::DrawLine(box.frontBottomLeft(), box.frontTopLeft(), color);

  DebugDraw::DrawLine(box.backTopLeft(), box.backTopRight(), color);
  DebugDraw::DrawLine(box.backTopRight(), box.backBottomRight(), color);
  DebugDraw::DrawLine(box.backBottomRight(), box.backBottomLeft(), color);
  DebugDraw::DrawLine(box.backBottomLeft(), box.backTopLeft(), color);

  DebugDraw::DrawLine(box.frontTopLeft(), box.backTopLeft(), color);
  DebugDraw::DrawLine(box.frontTopRight(), box.backTopRight(), color);
  DebugDraw::DrawLine(box.frontBottomRight(), box.backBottomRight(), color);
  DebugDraw::DrawLine(box.frontBottomLeft(), box.backBottomLeft(), color);
}

void VeskDebug::DrawBoxCast(const Vector3& origin, const Vector3& halfExtents, const Quaternion& orientation,
                            const Vector3& direction, float distance, const Color& color) {
  if (!IsEnable()) return;
  // Only the heading of the direction counts: (0, 0, 5) with distance 2 moves the end box 2 units
  // along z, not 10.
  const Vector3 d = direction.normalized();
  const Box start(origin, halfExtents, orientation);
  const Box end(origin + d * distance, halfExtents, orientation);

  DebugDraw::DrawLine(start.backBottomLeft(), end.backBottomLeft(), color);
  DebugDraw::DrawLine(start.backBottomRight(), end.backBottomRight(), color);
  DebugDraw::DrawLine(start.backTopLeft(), end.backTopLeft(), color);
  DebugDraw::DrawLine(start.backTopRight(), end.backTopRight(), color);
  DebugDraw::DrawLine(start.frontTopLeft(), end.frontTopLeft(), color);
  DebugDraw::DrawLine(start.frontTopRight(), end.frontTopRight(), color);
  DebugDraw::DrawLine(start.frontBottomLeft(), end.frontBottomLeft(), color);
  DebugDraw::DrawLine(start.frontBottomRight(), end.frontBottomRight(), color);

  DrawBox(start, color);
  DrawBox(end, color);
}

void VeskDebug::DrawBoxCastOnHit(const Vector3& origin, const Vector3& halfExtents, const Quaternion& orientation,
                                 const Vector3& direction, float hitInfoDistance, const Color& color) {
  if (!IsEnable()) return;
  // The hit distance is how far the box centre travelled, so the box is drawn where the cast
  // stopped.
  DrawBox(CastCenterOnCollision(origin, direction, hitInfoDistance), halfExtents, orientation, color);
}

Vector3 VeskDebug::CastCenterOnCollision(const Vector3& origin, const Vector3& direction, float hitInfoDistance) {
  return origin + direction.normalized() * hitInfoDistance;
}

Vector3 VeskDebug::RotatePointAroundPivot(const Vector3& point, const Vector3& pivot, const Quaternion& rotation) {
  // Moves the pivot to zero, rotates, then moves back; without both shifts the point would turn
  // about the world origin.
  return rotation * (point - pivot) + pivot;
}

void VeskDebug::ArrowBarbs(const Vector3& direction, float arrowHeadAngle, Vector3& first, Vector3& second) {
  const Quaternion look = Quaternion::LookRotation(direction, Vector3::up);
  // The yaw is applied first in the arrow's own frame, then look turns it into the world. With an
  // angle of 20 the yaws are 200 and 160 degrees, so both barbs point backwards, 20 degrees to
  // either side of the shaft.
  first = look * Quaternion::Euler(0, 180 + arrowHeadAngle, 0) * Vector3::forward;
  second = look * Quaternion::Euler(0, 180 - arrowHeadAngle, 0) * Vector3::forward;
}

void VeskDebug::DrawArrow(const Vector3& pos, const Vector3& direction, const Color& color, float arrowHeadLength,
                          float arrowHeadAngle) {
  DebugDraw::DrawRay(pos, direction, color);
  Vector3 first;
  Vector3 second;
  ArrowBarbs(direction, arrowHeadAngle, first, second);
  // The direction's length is the shaft's length, so it is not normalized; the barbs are scaled by
  // arrowHeadLength alone.
  const Vector3 tip = pos + direction;
  DebugDraw::DrawRay(tip, first * arrowHeadLength, color);
  DebugDraw::DrawRay(tip, second * arrowHeadLength, color);
}

}  // namespace vesk
