#pragma once
// Wire shapes for developers, drawn as debug lines through DebugDraw: boxes
// and swept boxes only in development builds (IsEnable), arrows in every
// build. Each call draws once; nothing is kept between calls.
//
// Thread: main thread only.

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace vesk {

class VeskDebug {
 public:
  // An oriented box, point-symmetric about `origin`: four front corners
  // (relative to the origin) are stored, the back corners are the negated
  // diagonally opposite front ones. The front face lies at -z before
  // rotation.
  class Box {
   public:
    Box() = default;
    Box(const engine::Vector3& origin, const engine::Vector3& halfExtents);
    Box(const engine::Vector3& origin, const engine::Vector3& halfExtents, const engine::Quaternion& orientation);

    // Turns the four front corners about the origin (the back ones follow).
    void Rotate(const engine::Quaternion& orientation);

    engine::Vector3 localFrontTopLeft;
    engine::Vector3 localFrontTopRight;
    engine::Vector3 localFrontBottomLeft;
    engine::Vector3 localFrontBottomRight;
    engine::Vector3 origin;

    engine::Vector3 localBackTopLeft() const { return -localFrontBottomRight; }
    engine::Vector3 localBackTopRight() const { return -localFrontBottomLeft; }
    engine::Vector3 localBackBottomLeft() const { return -localFrontTopRight; }
    engine::Vector3 localBackBottomRight() const { return -localFrontTopLeft; }

    engine::Vector3 frontTopLeft() const { return origin + localFrontTopLeft; }
    engine::Vector3 frontTopRight() const { return origin + localFrontTopRight; }
    engine::Vector3 frontBottomLeft() const { return origin + localFrontBottomLeft; }
    engine::Vector3 frontBottomRight() const { return origin + localFrontBottomRight; }
    engine::Vector3 backTopLeft() const { return origin + localBackTopLeft(); }
    engine::Vector3 backTopRight() const { return origin + localBackTopRight(); }
    engine::Vector3 backBottomLeft() const { return origin + localBackBottomLeft(); }
    engine::Vector3 backBottomRight() const { return origin + localBackBottomRight(); }
  };

  // The development-build flag.
  static bool IsEnable();

  static void DrawBox(const engine::Vector3& origin, const engine::Vector3& halfExtents,
                      const engine::Quaternion& orientation, const engine::Color& color);
  // Twelve edges: front face, back face, then the four side edges.
  static void DrawBox(const Box& box, const engine::Color& color);
  // The start and end boxes joined corner to corner (eight lines first), then
  // both boxes. A near-zero direction sweeps nowhere.
  static void DrawBoxCast(const engine::Vector3& origin, const engine::Vector3& halfExtents,
                          const engine::Quaternion& orientation, const engine::Vector3& direction, float distance,
                          const engine::Color& color);
  static void DrawBoxCastOnHit(const engine::Vector3& origin, const engine::Vector3& halfExtents,
                               const engine::Quaternion& orientation, const engine::Vector3& direction,
                               float hitInfoDistance, const engine::Color& color);
  static engine::Vector3 CastCenterOnCollision(const engine::Vector3& origin, const engine::Vector3& direction,
                                               float hitInfoDistance);
  static engine::Vector3 RotatePointAroundPivot(const engine::Vector3& point, const engine::Vector3& pivot,
                                                const engine::Quaternion& rotation);
  // The shaft and a two-barb head at the tip, as three debug rays; drawn in
  // every build. `arrowHeadAngle` in degrees.
  static void DrawArrow(const engine::Vector3& pos, const engine::Vector3& direction, const engine::Color& color,
                        float arrowHeadLength, float arrowHeadAngle);

  // The two barb directions of a head on an arrow along `direction`: the
  // 180 + angle one first. Shared with VeskGizmos.
  static void ArrowBarbs(const engine::Vector3& direction, float arrowHeadAngle, engine::Vector3& first,
                         engine::Vector3& second);
};

}  // namespace vesk
