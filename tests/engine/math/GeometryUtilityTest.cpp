/*
 * Checks frustum plane extraction and the box visibility test against one fixed camera. The
 * camera's world-to-clip matrix is turned into six planes whose normals point into the view, and
 * boxes are then tested against those planes. With a 90 degree square view the half-width equals
 * the distance from the camera, which makes the expected results easy to derive.
 */
#include "engine/math/GeometryUtility.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using engine::testing::Near;

// A camera at (0, 0, -10) looking along +z with a 90 degree, square view
// from 1 to 100 units.
Matrix4x4 CameraWorldToClip() {
  // The rightmost matrix acts first: world to camera space, then a z flip, then projection. The
  // flip is needed because the projection looks along -z while the camera here faces +z.
  const Matrix4x4 worldToCamera = Matrix4x4::TRS({0, 0, -10}, Quaternion::identity, Vector3::one).inverse();
  return Matrix4x4::Perspective(90, 1, 1, 100) * Matrix4x4::Scale({1, 1, -1}) * worldToCamera;
}

TEST(GeometryUtilityTest, FrustumPlanesFaceIntoTheView) {
  const auto planes = GeometryUtility::CalculateFrustumPlanes(CameraWorldToClip());
  const float s = 0.70710678f;
  EXPECT_TRUE(Near(planes[0].normal, {s, 0, s}));   // left
  EXPECT_TRUE(Near(planes[1].normal, {-s, 0, s}));  // right
  EXPECT_TRUE(Near(planes[2].normal, {0, s, s}));   // bottom
  EXPECT_TRUE(Near(planes[3].normal, {0, -s, s}));  // top
  EXPECT_TRUE(Near(planes[4].normal, {0, 0, 1}));   // near
  EXPECT_TRUE(Near(planes[5].normal, {0, 0, -1}));  // far
  // Near and far are measured from the camera at z = -10, so they lie at -10 + 1 = -9 and -10 +
  // 100 = 90.
  EXPECT_NEAR(planes[4].GetDistanceToPoint({0, 0, -9}), 0.0f, 1e-3f);
  EXPECT_NEAR(planes[5].GetDistanceToPoint({0, 0, 90}), 0.0f, 1e-2f);
  for (const Plane& plane : planes) EXPECT_GT(plane.GetDistanceToPoint({0, 0, 10}), 0.0f);
}

TEST(GeometryUtilityTest, BoxesInsidePartlyInsideAndOutside) {
  const auto planes = GeometryUtility::CalculateFrustumPlanes(CameraWorldToClip());
  struct Case {
    const char* name;
    Bounds box;
    bool visible;
  };
  const Case cases[] = {
      {"in the middle", Bounds({0, 0, 10}, {1, 1, 1}), true},
      {"straddling the left edge", Bounds({-20, 0, 10}, {2, 2, 2}), true},
      {"beside the view", Bounds({-30, 0, 10}, {2, 2, 2}), false},
      {"behind the camera", Bounds({0, 0, -20}, {2, 2, 2}), false},
      {"beyond the far plane", Bounds({0, 0, 200}, {2, 2, 2}), false},
      {"around the camera", Bounds({0, 0, -10}, {4, 4, 4}), true},
      {"an empty box at a visible point", Bounds({0, 0, 0}, {0, 0, 0}), true},
  };
  // At z = 10 the view is 20 units from the camera and so reaches x = -20: a box from -21 to -19
  // straddles the edge, one from -31 to -29 is outside. The box around the camera counts as
  // visible because it extends past the near plane.
  for (const Case& c : cases) EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, c.box), c.visible) << c.name;
}

}  // namespace
}  // namespace engine
