#pragma once
// Keeps a character on a path handed over by the level's path trigger:
// steers it toward the path's nearest sample ahead (keeping its starting
// lateral offset), and at the path's end turns it to the last control
// point, slides it sideways into its lane through the move ability's
// movementOffset, and leaves the path once aligned and in lane.
//
// Thread: main thread only; physics step.

#include "characters/BaseAbility.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace vesk {

class BaseMoveAbility;
class Spline;

class BaseSplineAbility : public BaseAbility {
 public:
  // Lateral gaps below this count as in lane (units).
  static constexpr float kLaneTolerance = 0.01f;
  // Rotations closer than this count as aligned (degrees).
  static constexpr float kAlignedAngle = 0.1f;

  // The path to follow, or none; the level's path trigger assigns it.
  engine::Handle<Spline> spline;
  float splineMovementFactor = 10;
  float splineRotationLerp = 0.6f;

  static void DeclareFields(engine::FieldListBuilder& f);

  virtual void FollowSpline();
  // The lateral offset kept along the path.
  virtual void SetSplineInitialPosition(const engine::Vector3& position) { _splineInitialPosition = position; }
  virtual engine::Vector3 GetSplineInitialPosition() { return _splineInitialPosition; }
  void SetSpline(engine::Handle<Spline> value) { spline = value; }
  // Writes the move ability's movementOffset; nothing without one.
  void SetMovementOffset(const engine::Vector3& offset);

 protected:
  void Start() override;
  void FixedUpdate() override;

  engine::Vector3 _splineInitialPosition;
  engine::Handle<BaseMoveAbility> _moveAbility;
};

}  // namespace vesk
