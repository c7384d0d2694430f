/*
 * Draws arrows as gizmo rays: each public overload draws the shaft, then places one or more heads
 * through DrawHead, which takes its barb directions from VeskDebug. Only the overload with a
 * colour sets one; the others use whatever was set last.
 */
#include "framework/debug/VeskGizmos.h"

#include "framework/debug/DebugDraw.h"
#include "framework/debug/VeskDebug.h"

namespace vesk {

using engine::Vector3;

void VeskGizmos::DrawHead(const Vector3& headPoint, const Vector3& direction, float arrowHeadLength,
                          float arrowHeadAngle) {
  Vector3 first;
  Vector3 second;
  VeskDebug::ArrowBarbs(direction, arrowHeadAngle, first, second);
  DebugDraw::DrawGizmoRay(headPoint, first * arrowHeadLength);
  DebugDraw::DrawGizmoRay(headPoint, second * arrowHeadLength);
}

void VeskGizmos::DrawArrowGizmos(const Vector3& pos, const Vector3& direction, float arrowHeadLength,
                                 float arrowHeadAngle, float arrowPosition) {
  DebugDraw::DrawGizmoRay(pos, direction);
  DrawHead(pos + direction * arrowPosition, direction, arrowHeadLength, arrowHeadAngle);
}

void VeskGizmos::DrawArrowGizmos(const Vector3& pos, const Vector3& direction, float arrowHeadLength,
                                 float arrowHeadAngle, int arrowUnit) {
  DebugDraw::DrawGizmoRay(pos, direction);
  const float length = Vector3::Distance(pos, pos + direction);
  // A shaft of length 7 gives 3.5, cut to a unit of 3; a shaft shorter than 2 gives 0 and so no
  // head.
  if (arrowUnit == 0) arrowUnit = static_cast<int>(length * 0.5f);
  // A unit that is still 0 gives no finite count: no head.
  if (arrowUnit <= 0) return;
  const int count = static_cast<int>(length / static_cast<float>(arrowUnit));
  if (count < 2) return;
  // Heads sit at even fractions of the shaft, so the spacing can exceed the unit: length 10 with
  // unit 3 gives count 3 and heads at 3.33 and 6.67.
  for (int i = 1; i < count; ++i) {
    DrawHead(pos + direction * (static_cast<float>(i) / static_cast<float>(count)), direction, arrowHeadLength,
             arrowHeadAngle);
  }
}

void VeskGizmos::DrawArrowGizmos(const Vector3& pos, const Vector3& direction, const engine::Color& color,
                                 float arrowHeadLength, float arrowHeadAngle) {
  DebugDraw::SetGizmoColor(color);
  DebugDraw::DrawGizmoRay(pos, direction);
  DrawHead(pos + direction, direction, arrowHeadLength, arrowHeadAngle);
}

}  // namespace vesk
