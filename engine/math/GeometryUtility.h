#pragma once
// View-volume tests for cameras: the six planes of a projection and the
// box-against-planes test used to decide whether something can be seen.

#include <array>
#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

namespace engine {

struct GeometryUtility {
  // The planes of the volume that `worldToClip` (projection * view, clip
  // space as Matrix4x4::Perspective and Ortho produce it) maps into the clip
  // cube, in the order left, right, bottom, top, near, far. Normals are unit
  // length and point into the volume.
  static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToClip);
  // True when the box lies at least partly on the inner (normal) side of
  // every plane. Conservative near the volume's corners: a box just outside
  // an edge, but not wholly behind any single plane, counts as inside.
  static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);
};

}  // namespace engine
