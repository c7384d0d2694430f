/*
 * Fills vertex, normal, texture coordinate and index lists in a Builder and turns them into a new
 * Mesh with Finish. Sphere, Capsule and the side of Cylinder describe a profile that Revolve
 * sweeps around the y axis; Box, Plane and the cylinder caps write their corners directly. Sizes
 * and counts are raised to usable minimums before any vertex is made.
 */
#include "engine/rendering/ProceduralMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Object.h"
#include "engine/rendering/Mesh.h"

namespace engine {
namespace {

constexpr float kSmallest = 0.001f;

// Values not above the minimum become 0.001, including small positive ones such as 0.0005, and
// NaN, for which the comparison is false.
float Positive(float value) { return value > kSmallest ? value : kSmallest; }

struct Builder {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<int> triangles;

  // Positions go in first because the mesh checks the other lists and the indices against its
  // vertex count. The vertex lists are moved out, so a Builder serves one mesh.
  Mesh* Finish(std::string name) {
    Mesh* mesh = Object::Create<Mesh>(std::move(name));
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(triangles);
    return mesh;
  }
};

// A latitude-longitude surface of revolution around y. `profile(t)` gives
// (radius, y) for t from 0 (bottom pole) to 1 (top pole) and `normal(t)` the
// profile's outward normal as (radial, y).
template <class Profile, class Normal>
void Revolve(Builder& b, int segments, int rows, Profile profile, Normal normal) {
  // Both callables receive the row number r, from 0 to rows; t only becomes the vertical texture
  // coordinate.
  for (int r = 0; r <= rows; ++r) {
    const float t = static_cast<float>(r) / static_cast<float>(rows);
    const Vector2 p = profile(r);
    const Vector2 n = normal(r);
    // The column at s == segments repeats the position of column 0 with u = 1. Without it the last
    // strip would run its texture backwards from near 1 to 0.
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float angle = u * 2.0f * std::numbers::pi_v<float>;
      const float c = std::cos(angle);
      const float sn = std::sin(angle);
      b.vertices.push_back({p.x * c, p.y, p.x * sn});
      b.normals.push_back(Vector3(n.x * c, n.y, n.x * sn).normalized());
      b.uv.push_back({u, t});
    }
  }
  const int stride = segments + 1;
  for (int r = 0; r < rows; ++r) {
    for (int s = 0; s < segments; ++s) {
      // a and a + 1 are neighbours on this row, c and c + 1 the vertices above them. With 3
      // segments the stride is 4, so r = 1, s = 2 gives a = 6, c = 10 and the triangles 6, 10, 7
      // and 7, 10, 11.
      const int a = r * stride + s;
      const int c = a + stride;
      b.triangles.insert(b.triangles.end(), {a, c, a + 1, a + 1, c, c + 1});
    }
  }
}

}  // namespace

Mesh* ProceduralMesh::Box(const Vector3& size, std::string name) {
  const Vector3 h{Positive(size.x) * 0.5f, Positive(size.y) * 0.5f, Positive(size.z) * 0.5f};
  Builder b;
  // Each face: its normal and two in-plane axes.
  const Vector3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& face : faces) {
    // Index of this face's first vertex; the four corners follow it.
    const int base = static_cast<int>(b.vertices.size());
    const Vector3& n = face[0];
    for (int corner = 0; corner < 4; ++corner) {
      // The corners go around the face: (-,-), (+,-), (+,+), (-,+) along its two axes.
      const float su = (corner == 1 || corner == 2) ? 1.0f : -1.0f;
      const float sv = corner >= 2 ? 1.0f : -1.0f;
      // Normal plus or minus both axes is a corner of the cube from -1 to 1, which the half sizes
      // then stretch. For size (2, 4, 6), corner 0 of the +x face is (1, -1, -1) and becomes (1,
      // -2, -3).
      const Vector3 local = n + face[1] * su + face[2] * sv;
      b.vertices.push_back({local.x * h.x, local.y * h.y, local.z * h.z});
      b.normals.push_back(n);
      b.uv.push_back({(su + 1.0f) * 0.5f, (sv + 1.0f) * 0.5f});
    }
    b.triangles.insert(b.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return b.Finish(std::move(name));
}

Mesh* ProceduralMesh::Sphere(float radius, int segments, int rings, std::string name) {
  radius = Positive(radius);
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  Builder b;
  // Angle from -90 degrees at row 0 to +90 at the last row. The unit circle point serves as the
  // normal and, times the radius, as the profile.
  const auto at = [rings](int r) {
    const float theta = std::numbers::pi_v<float> * (static_cast<float>(r) / static_cast<float>(rings) - 0.5f);
    return Vector2(std::cos(theta), std::sin(theta));
  };
  Revolve(b, segments, rings, [&](int r) { return at(r) * radius; }, at);
  return b.Finish(std::move(name));
}

Mesh* ProceduralMesh::Capsule(float radius, float height, int segments, int rings, std::string name) {
  radius = Positive(radius);
  height = std::max(height, 2.0f * radius);
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  // Half the straight part: radius 0.5 and height 2 give 0.5. At the minimum height it is 0 and
  // the shape is a sphere.
  const float half = height * 0.5f - radius;
  // Rows 0..rings: the bottom hemisphere; rings+1..2*rings+1: the top one,
  // so the straight part spans the gap between rows rings and rings+1.
  const auto unit = [rings](int r) {
    // Rows rings and rings + 1 both map to the equator, once for each hemisphere. With 8 rings,
    // rows 8 and 9 both get angle 0 and row 17 gets +90 degrees.
    const int hemisphereRow = r <= rings ? r : r - 1;
    const float theta =
        std::numbers::pi_v<float> * (static_cast<float>(hemisphereRow) / static_cast<float>(2 * rings) - 0.5f);
    return Vector2(std::cos(theta), std::sin(theta));
  };
  Builder b;
  Revolve(
      b, segments, 2 * rings + 1,
      [&](int r) {
        const Vector2 u = unit(r);
        return Vector2(u.x * radius, u.y * radius + (r <= rings ? -half : half));
      },
      unit);
  return b.Finish(std::move(name));
}

Mesh* ProceduralMesh::Cylinder(float radius, float height, int segments, std::string name) {
  radius = Positive(radius);
  const float half = Positive(height) * 0.5f;
  segments = std::max(segments, 3);
  Builder b;
  // The side: one row at the bottom and one at the top, normals radial.
  Revolve(
      b, segments, 1, [&](int r) { return Vector2(radius, r == 0 ? -half : half); },
      [](int) { return Vector2(1.0f, 0.0f); });
  // The caps: a centre and a ring each, normals along the axis.
  for (const float side : {-1.0f, 1.0f}) {
    const int centre = static_cast<int>(b.vertices.size());
    const Vector3 normal{0.0f, side, 0.0f};
    b.vertices.push_back({0.0f, side * half, 0.0f});
    b.normals.push_back(normal);
    b.uv.push_back({0.5f, 0.5f});
    for (int s = 0; s < segments; ++s) {
      const float angle = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * std::numbers::pi_v<float>;
      const float c = std::cos(angle);
      const float sn = std::sin(angle);
      b.vertices.push_back({radius * c, side * half, radius * sn});
      b.normals.push_back(normal);
      b.uv.push_back({0.5f + 0.5f * c, 0.5f + 0.5f * sn});
      const int here = centre + 1 + s;
      // The cap ring has no repeated seam vertex, so the last triangle wraps to the first ring
      // vertex. An index may name a vertex pushed in the next round, as indices are checked only
      // in Finish.
      const int next = centre + 1 + (s + 1) % segments;
      // The caps face opposite ways, so their index order is mirrored to keep both wound the same
      // way as seen from outside.
      if (side > 0.0f) {
        b.triangles.insert(b.triangles.end(), {centre, next, here});
      } else {
        b.triangles.insert(b.triangles.end(), {centre, here, next});
      }
    }
  }
  return b.Finish(std::move(name));
}

Mesh* ProceduralMesh::Plane(const Vector2& size, std::string name) {
  const float hx = Positive(size.x) * 0.5f;
  const float hz = Positive(size.y) * 0.5f;
  Builder b;
  // size.y is the extent along z; the texture coordinates below follow the same corner order.
  b.vertices = {{-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}};
  b.normals.assign(4, Vector3(0, 1, 0));
  b.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  b.triangles = {0, 2, 1, 0, 3, 2};
  return b.Finish(std::move(name));
}

}  // namespace engine
