#pragma once
// What path following and progress measuring need of a level path: the
// sample nearest to a point, whether a sample is the last one, the last
// control transform, and the progress along the path. The level's path
// component (`Spline`) provides these operations; the abilities reach them from the
// path handle they hold by a cross-cast of the referenced object, so a path
// object that does not offer them counts as no path.
//
// Thread: main thread only.

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/CatmullRom.h"

namespace vesk {

class SplinePath {
 public:
  // One sample of the path (position, unit tangent, left normal); the
  // all-zero sample stands for none.
  using Sample = CatmullRom::CatmullRomPoint;

  virtual ~SplinePath() = default;

  // The sample nearest to `position` (the first of equally near ones); the
  // all-zero sample when the path has none.
  virtual Sample GetCloserPoint(const engine::Vector3& position) const = 0;
  virtual bool IsLastPoint(const Sample& sample) const = 0;
  // The last control transform, or null.
  virtual engine::Transform* GetLastPoint() const = 0;
  // The fraction of the path's length up to the sample nearest to
  // `position`, normally 0 to 1; -1 when the path has no samples.
  virtual float GetSplineProgression(const engine::Vector3& position) const = 0;

  // The operations of the object `handle` refers to; null when it does not
  // exist or offers none.
  static SplinePath* Of(const engine::HandleBase& handle) { return dynamic_cast<SplinePath*>(handle.GetObject()); }
};

}  // namespace vesk
