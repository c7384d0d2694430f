#pragma once
// A 4x4 float matrix acting on column vectors (p' = M * p), stored column by
// column (the layout OpenGL takes as it is). `mRC` is the entry at row R and
// column C. A default-constructed matrix is all zero; use `identity`.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
  // Column-major: m00 m10 m20 m30 form column 0, and so on.
  float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
  float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
  float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
  float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

  constexpr Matrix4x4() = default;
  // Four columns.
  constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
      : m00(c0.x), m10(c0.y), m20(c0.z), m30(c0.w),
        m01(c1.x), m11(c1.y), m21(c1.z), m31(c1.w),
        m02(c2.x), m12(c2.y), m22(c2.z), m32(c2.w),
        m03(c3.x), m13(c3.y), m23(c3.z), m33(c3.w) {}

  static const Matrix4x4 identity;
  static const Matrix4x4 zero;

  // Entry at `row` and `column`, both 0..3 (asserted).
  float& operator()(int row, int column);
  float operator()(int row, int column) const;
  // The 16 entries column by column, for handing to a graphics API.
  const float* data() const { return &m00; }

  Vector4 GetColumn(int index) const;
  Vector4 GetRow(int index) const;
  void SetColumn(int index, const Vector4& column);
  void SetRow(int index, const Vector4& row);

  // The general inverse; the zero matrix when this one is singular.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;
  // The translation column.
  Vector3 GetPosition() const { return {m03, m13, m23}; }

  // Full transform with the perspective divide by the resulting w.
  Vector3 MultiplyPoint(const Vector3& point) const;
  // Affine transform (rotation, scale and translation; the last row is
  // ignored).
  Vector3 MultiplyPoint3x4(const Vector3& point) const;
  // Rotation and scale only.
  Vector3 MultiplyVector(const Vector3& vector) const;

  // Scale, then rotate, then translate: TRS(t, r, s) * p = t + r * (s * p).
  static Matrix4x4 TRS(const Vector3& translation, const Quaternion& rotation, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& translation);
  static Matrix4x4 Rotate(const Quaternion& rotation);
  static Matrix4x4 Scale(const Vector3& scale);

  // Projections in the OpenGL convention: the view space they take looks
  // down -z (right-handed), and the result is a clip space with x, y and z
  // in [-1, 1] after the divide (z -1 at the near plane). A camera in this
  // engine's left-handed world, looking along its +z, therefore projects
  // with Perspective(...) * Scale(1, 1, -1) * worldToLocal.
  // `fieldOfView` is the vertical angle in degrees; `aspect` is width over
  // height; the planes are distances in front of the camera.
  static Matrix4x4 Perspective(float fieldOfView, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
};

inline constexpr Matrix4x4 Matrix4x4::identity{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f},
                                               {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
inline constexpr Matrix4x4 Matrix4x4::zero{};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& m, const Vector4& v);
// Exact, entry by entry.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

}  // namespace engine
