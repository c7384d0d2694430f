/*
 * Builds, combines, inverts and applies 4x4 matrices that act on column vectors, with translation
 * in the last column. Element access goes through one column-by-column index, which the row,
 * column, transpose, inverse and product code shares, while the vector products read the named
 * fields directly. TRS is the base for the plain translate, rotate and scale matrices; Perspective
 * and Ortho fill in single entries of a fresh matrix.
 */
#include "engine/math/Matrix4x4.h"

#include <cassert>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Treats the fields as one array starting at m00, so they must be declared column after column.
// The size check below rules out padding but would not notice a changed order.
float* Entries(Matrix4x4& m) { return &m.m00; }
const float* Entries(const Matrix4x4& m) { return &m.m00; }

}  // namespace

static_assert(sizeof(Matrix4x4) == 16 * sizeof(float), "Matrix4x4 must be 16 packed floats");

float& Matrix4x4::operator()(int row, int column) {
  assert(row >= 0 && row < 4 && column >= 0 && column < 4 && "Matrix4x4 index out of range");
  // Column-major: row 1, column 2 is entry 9.
  return Entries(*this)[column * 4 + row];
}

float Matrix4x4::operator()(int row, int column) const {
  assert(row >= 0 && row < 4 && column >= 0 && column < 4 && "Matrix4x4 index out of range");
  return Entries(*this)[column * 4 + row];
}

Vector4 Matrix4x4::GetColumn(int index) const {
  return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
  return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
  for (int row = 0; row < 4; ++row) (*this)(row, index) = column[row];
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
  for (int column = 0; column < 4; ++column) (*this)(index, column) = row[column];
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 result;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) result(column, row) = (*this)(row, column);
  return result;
}

Matrix4x4 Matrix4x4::inverse() const {
  // Cofactor expansion through the 2x2 minors of the top and bottom halves.
  const Matrix4x4& m = *this;
  // s0 to s5 are the 2x2 minors of rows 0 and 1, c0 to c5 those of rows 2 and 3, both numbered by
  // column pair: 01, 02, 03, 12, 13, 23. The determinant multiplies each s by the c of the two
  // remaining columns, which is why the indices in every product add up to 5.
  const float s0 = m(0, 0) * m(1, 1) - m(1, 0) * m(0, 1);
  const float s1 = m(0, 0) * m(1, 2) - m(1, 0) * m(0, 2);
  const float s2 = m(0, 0) * m(1, 3) - m(1, 0) * m(0, 3);
  const float s3 = m(0, 1) * m(1, 2) - m(1, 1) * m(0, 2);
  const float s4 = m(0, 1) * m(1, 3) - m(1, 1) * m(0, 3);
  const float s5 = m(0, 2) * m(1, 3) - m(1, 2) * m(0, 3);
  const float c5 = m(2, 2) * m(3, 3) - m(3, 2) * m(2, 3);
  const float c4 = m(2, 1) * m(3, 3) - m(3, 1) * m(2, 3);
  const float c3 = m(2, 1) * m(3, 2) - m(3, 1) * m(2, 2);
  const float c2 = m(2, 0) * m(3, 3) - m(3, 0) * m(2, 3);
  const float c1 = m(2, 0) * m(3, 2) - m(3, 0) * m(2, 2);
  const float c0 = m(2, 0) * m(3, 1) - m(3, 0) * m(2, 1);
  const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  // A singular matrix, or one whose determinant overflows or is NaN, yields the zero matrix
  // instead of infinities. There is no tolerance, so a nearly singular matrix is still inverted
  // and can give huge entries.
  if (det == 0.0f || !std::isfinite(det)) return zero;
  const float k = 1.0f / det;
  Matrix4x4 r;
  // Each entry is a signed cofactor, transposed, over the determinant: columns 0 and 1 use the
  // lower minors, columns 2 and 3 the upper ones. For Scale(2, 4, 5), s0 is 8, c5 is 5 and det is
  // 40, so r(0, 0) is 4 * 5 / 40 = 0.5.
  r(0, 0) = (m(1, 1) * c5 - m(1, 2) * c4 + m(1, 3) * c3) * k;
  r(0, 1) = (-m(0, 1) * c5 + m(0, 2) * c4 - m(0, 3) * c3) * k;
  r(0, 2) = (m(3, 1) * s5 - m(3, 2) * s4 + m(3, 3) * s3) * k;
  r(0, 3) = (-m(2, 1) * s5 + m(2, 2) * s4 - m(2, 3) * s3) * k;
  r(1, 0) = (-m(1, 0) * c5 + m(1, 2) * c2 - m(1, 3) * c1) * k;
  r(1, 1) = (m(0, 0) * c5 - m(0, 2) * c2 + m(0, 3) * c1) * k;
  r(1, 2) = (-m(3, 0) * s5 + m(3, 2) * s2 - m(3, 3) * s1) * k;
  r(1, 3) = (m(2, 0) * s5 - m(2, 2) * s2 + m(2, 3) * s1) * k;
  r(2, 0) = (m(1, 0) * c4 - m(1, 1) * c2 + m(1, 3) * c0) * k;
  r(2, 1) = (-m(0, 0) * c4 + m(0, 1) * c2 - m(0, 3) * c0) * k;
  r(2, 2) = (m(3, 0) * s4 - m(3, 1) * s2 + m(3, 3) * s0) * k;
  r(2, 3) = (-m(2, 0) * s4 + m(2, 1) * s2 - m(2, 3) * s0) * k;
  r(3, 0) = (-m(1, 0) * c3 + m(1, 1) * c1 - m(1, 2) * c0) * k;
  r(3, 1) = (m(0, 0) * c3 - m(0, 1) * c1 + m(0, 2) * c0) * k;
  r(3, 2) = (-m(3, 0) * s3 + m(3, 1) * s1 - m(3, 2) * s0) * k;
  r(3, 3) = (m(2, 0) * s3 - m(2, 1) * s1 + m(2, 2) * s0) * k;
  return r;
}

// Repeats the minors and signs of inverse(); a change to either must be made in both.
float Matrix4x4::determinant() const {
  const Matrix4x4& m = *this;
  const float s0 = m(0, 0) * m(1, 1) - m(1, 0) * m(0, 1);
  const float s1 = m(0, 0) * m(1, 2) - m(1, 0) * m(0, 2);
  const float s2 = m(0, 0) * m(1, 3) - m(1, 0) * m(0, 3);
  const float s3 = m(0, 1) * m(1, 2) - m(1, 1) * m(0, 2);
  const float s4 = m(0, 1) * m(1, 3) - m(1, 1) * m(0, 3);
  const float s5 = m(0, 2) * m(1, 3) - m(1, 2) * m(0, 3);
  const float c5 = m(2, 2) * m(3, 3) - m(3, 2) * m(2, 3);
  const float c4 = m(2, 1) * m(3, 3) - m(3, 1) * m(2, 3);
  const float c3 = m(2, 1) * m(3, 2) - m(3, 1) * m(2, 2);
  const float c2 = m(2, 0) * m(3, 3) - m(3, 0) * m(2, 3);
  const float c1 = m(2, 0) * m(3, 2) - m(3, 0) * m(2, 2);
  const float c0 = m(2, 0) * m(3, 1) - m(3, 0) * m(2, 1);
  return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  const Vector4 r = *this * Vector4(p.x, p.y, p.z, 1.0f);
  // The perspective divide. With a Perspective matrix w is -z, so a point at z 0 has w 0 and comes
  // out infinite or NaN.
  const float invW = 1.0f / r.w;
  return {r.x * invW, r.y * invW, r.z * invW};
}

// Skips the bottom row and the divide, so it matches MultiplyPoint only when that row is (0, 0, 0,
// 1), as TRS and Ortho make it; Perspective does not.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
          m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

// Leaves out the fourth column, so translation has no effect; scale still changes the length.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
          m20 * v.x + m21 * v.y + m22 * v.z};
}

// The columns are the rotated, scaled axes and the position, so a point is scaled, then rotated,
// then moved. With no rotation, scale 2 and t (10, 0, 0), the point (1, 0, 0) lands at (12, 0, 0).
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
  const Vector3 right = q * Vector3(s.x, 0.0f, 0.0f);
  const Vector3 up = q * Vector3(0.0f, s.y, 0.0f);
  const Vector3 forward = q * Vector3(0.0f, 0.0f, s.z);
  return {{right.x, right.y, right.z, 0.0f}, {up.x, up.y, up.z, 0.0f}, {forward.x, forward.y, forward.z, 0.0f},
          {t.x, t.y, t.z, 1.0f}};
}

Matrix4x4 Matrix4x4::Translate(const Vector3& t) { return TRS(t, Quaternion::identity, Vector3::one); }
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) { return TRS(Vector3::zero, q, Vector3::one); }
Matrix4x4 Matrix4x4::Scale(const Vector3& s) { return TRS(Vector3::zero, Quaternion::identity, s); }

// The field of view is vertical, in degrees; aspect only narrows or widens x. The view looks down
// -z, and depth maps to -1 at zNear and 1 at zFar. For 1 and 3, m22 is -2 and m23 is -3: z -3
// gives 3, divided by w 3 is 1. Entries not set here must start at zero.
Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float zNear, float zFar) {
  const float f = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  const float depth = zNear - zFar;
  Matrix4x4 m;
  m.m00 = f / aspect;
  m.m11 = f;
  m.m22 = (zFar + zNear) / depth;
  m.m23 = 2.0f * zFar * zNear / depth;
  m.m32 = -1.0f;
  return m;
}

// Maps each range linearly onto -1 to 1: left 0 and right 10 give scale 0.2 and offset -1. Here
// too z is negated, and w stays 1, so no divide is needed.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 m;
  m.m00 = 2.0f / (right - left);
  m.m11 = 2.0f / (top - bottom);
  m.m22 = -2.0f / (zFar - zNear);
  m.m03 = -(right + left) / (right - left);
  m.m13 = -(top + bottom) / (top - bottom);
  m.m23 = -(zFar + zNear) / (zFar - zNear);
  m.m33 = 1.0f;
  return m;
}

// The product applies b first, then a, hence projection * view. Sums go into a separate result, so
// the operands stay intact while being read.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, column);
      r(row, column) = sum;
    }
  return r;
}

Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
  return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
          m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

// Exact comparison without tolerance: matrices computed by different routes may differ by
// rounding, and one holding NaN is unequal even to itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i)
    if (Entries(a)[i] != Entries(b)[i]) return false;
  return true;
}

}  // namespace engine
