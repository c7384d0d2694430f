#pragma once
// One source triangle of the plane slicer, in the source's local space,
// with its three edges E0 = P0-P1, E1 = P1-P2, E2 = P2-P0.

#include "carving/Edge.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"

namespace vesk {

class EdgeSet;

class Triangle {
 public:
  Edge E0;
  Edge E1;
  Edge E2;
  engine::Vector3 P0;
  engine::Vector3 P1;
  engine::Vector3 P2;

  Triangle(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2);

  // Adds this triangle's share of a cut to `edges`: its piece of the cut
  // line and, unless `onlyClipLine`, its edges on the non-positive side of
  // the plane (crossing ones cut back there). Corners on the plane count as
  // not positive.
  void Clip(const engine::Plane& plane, EdgeSet& edges, bool onlyClipLine) const;
};

}  // namespace vesk
