#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using engine::testing::Near;

::testing::AssertionResult NearMatrix(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-4f) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      if (std::fabs(actual(row, column) - expected(row, column)) > tolerance)
        return ::testing::AssertionFailure() << "entry (" << row << ", " << column << ") is " << actual(row, column)
                                             << ", expected " << expected(row, column);
  return ::testing::AssertionSuccess();
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
  const Vector3 t(1, 2, 3);
  const Quaternion r = Quaternion::Euler(0, 90, 0);
  const Vector3 s(2, 3, 4);
  const Matrix4x4 m = Matrix4x4::TRS(t, r, s);
  const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0.5f, -1, 2}};
  for (const Vector3& p : points) {
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), t + r * Vector3::Scale(s, p)));
    EXPECT_TRUE(Near(m.MultiplyPoint(p), t + r * Vector3::Scale(s, p)));
    EXPECT_TRUE(Near(m.MultiplyVector(p), r * Vector3::Scale(s, p)));
  }
  // +z scaled by 4 turns to +x under the +90 yaw.
  EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward), {4, 0, 0}));
  EXPECT_TRUE(Near(m.GetPosition(), t));
  EXPECT_TRUE(NearMatrix(Matrix4x4::Translate(t) * Matrix4x4::Rotate(r) * Matrix4x4::Scale(s), m));
  // Stored column by column: the translation is entries 12..14.
  EXPECT_EQ(m.data()[12], 1.0f);
  EXPECT_EQ(m.data()[13], 2.0f);
  EXPECT_EQ(m.data()[14], 3.0f);
  EXPECT_EQ(m(0, 3), 1.0f);
}

TEST(Matrix4x4Test, InverseUndoesTheTransform) {
  const Matrix4x4 cases[] = {
      Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 0.5f}),
      Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(90, 0, 0), {-1, 1, 1}),
      Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000),
      Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 50),
  };
  for (const Matrix4x4& m : cases) {
    EXPECT_TRUE(NearMatrix(m * m.inverse(), Matrix4x4::identity, 1e-3f));
    EXPECT_TRUE(NearMatrix(m.inverse() * m, Matrix4x4::identity, 1e-3f));
  }
  EXPECT_NEAR(Matrix4x4::TRS({5, 5, 5}, Quaternion::Euler(1, 2, 3), {2, 3, 4}).determinant(), 24.0f, 1e-3f);
  // A singular matrix has no inverse: the zero matrix stands for it.
  EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).inverse() == Matrix4x4::zero);
  EXPECT_TRUE(Matrix4x4{}.inverse() == Matrix4x4::zero);
}

TEST(Matrix4x4Test, RowsColumnsAndTranspose) {
  Matrix4x4 m = Matrix4x4::identity;
  m.SetColumn(3, {7, 8, 9, 1});
  m.SetRow(1, {0, 2, 0, 8});
  EXPECT_TRUE(ExactlyEqual(m.GetColumn(3), {7, 8, 9, 1}));
  EXPECT_TRUE(ExactlyEqual(m.GetRow(1), {0, 2, 0, 8}));
  EXPECT_TRUE(ExactlyEqual(m.transpose().GetRow(3), {7, 8, 9, 1}));
  EXPECT_TRUE(ExactlyEqual(m * Vector4(1, 1, 1, 1), {8, 10, 10, 1}));
}

// A camera of this engine looks along its +z; the projections take GL view
// space (-z forward), hence the z flip.
TEST(Matrix4x4Test, ProjectionsMapTheViewVolumeToClipSpace) {
  const Matrix4x4 flip = Matrix4x4::Scale({1, 1, -1});
  const Matrix4x4 perspective = Matrix4x4::Perspective(90, 2.0f, 1.0f, 100.0f) * flip;
  struct Case {
    Vector3 view;
    Vector3 clip;
  };
  const Case perspectiveCases[] = {
      {{0, 0, 1}, {0, 0, -1}},       // centre of the near plane
      {{0, 0, 100}, {0, 0, 1}},      // centre of the far plane
      {{0, 1, 1}, {0, 1, -1}},       // top edge at 45 degrees up
      {{2, -1, 1}, {1, -1, -1}},     // aspect 2: right edge at twice the height
      {{20, 10, 10}, {1, 1, 0.8181818f}},
  };
  for (const Case& c : perspectiveCases) EXPECT_TRUE(Near(perspective.MultiplyPoint(c.view), c.clip));

  const Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 10.5f) * flip;
  const Case orthoCases[] = {
      {{-4, -2, 0.5f}, {-1, -1, -1}},
      {{4, 2, 10.5f}, {1, 1, 1}},
      {{0, 0, 5.5f}, {0, 0, 0}},
  };
  for (const Case& c : orthoCases) EXPECT_TRUE(Near(ortho.MultiplyPoint(c.view), c.clip));
}

}  // namespace
}  // namespace engine
