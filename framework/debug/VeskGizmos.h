#pragma once
// Arrows drawn in the editor's gizmo pass (DebugDraw's gizmo channel). The
// heads are those of VeskDebug::DrawArrow. `arrowHeadAngle` in degrees.
//
// Thread: main thread only.

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace vesk {

class VeskGizmos {
 public:
  // The shaft and one head at pos + direction × arrowPosition, in the
  // current gizmo colour.
  static void DrawArrowGizmos(const engine::Vector3& pos, const engine::Vector3& direction, float arrowHeadLength,
                              float arrowHeadAngle, float arrowPosition);
  // The shaft and heads every `arrowUnit` units (0: half the shaft length,
  // truncated), none at the tip and none when fewer than two spans fit.
  static void DrawArrowGizmos(const engine::Vector3& pos, const engine::Vector3& direction, float arrowHeadLength,
                              float arrowHeadAngle, int arrowUnit);
  // Sets the gizmo colour, then the shaft and one head at the tip.
  static void DrawArrowGizmos(const engine::Vector3& pos, const engine::Vector3& direction,
                              const engine::Color& color, float arrowHeadLength, float arrowHeadAngle);

 private:
  static void DrawHead(const engine::Vector3& headPoint, const engine::Vector3& direction, float arrowHeadLength,
                       float arrowHeadAngle);
};

}  // namespace vesk
