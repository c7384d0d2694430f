#include "engine/math/GeometryUtility.h"

#include <cmath>

namespace engine {

namespace {

// The plane a*x + b*y + c*z + d >= 0, normalized.
Plane FromCoefficients(const Vector4& k) {
  const Vector3 n(k.x, k.y, k.z);
  const float length = n.magnitude();
  Plane plane;
  if (length > 0.0f) {
    plane.normal = n / length;
    plane.distance = k.w / length;
  }
  return plane;
}

}  // namespace

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
  // A point is inside when -w <= x, y, z <= w in clip space; each inequality
  // is a plane in the source space, a sum of two rows of the matrix.
  const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
  return {FromCoefficients(r3 + r0), FromCoefficients(r3 - r0), FromCoefficients(r3 + r1),
          FromCoefficients(r3 - r1), FromCoefficients(r3 + r2), FromCoefficients(r3 - r2)};
}

bool GeometryUtility::TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds) {
  for (const Plane& plane : planes) {
    // Distance of the box corner furthest along the normal.
    const Vector3& n = plane.normal;
    const float reach = std::fabs(n.x) * bounds.extents.x + std::fabs(n.y) * bounds.extents.y +
                        std::fabs(n.z) * bounds.extents.z;
    if (plane.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
  }
  return true;
}

}  // namespace engine
