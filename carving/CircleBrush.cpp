/*
 * Builds brush shapes by walking angles around one or two centres. Each step adds the same point
 * to the integer outline, the triangulation input and the mesh arrays, and a final step
 * triangulates and hands the results over, so outline and mesh describe one shape.
 */
#include "carving/CircleBrush.h"

#include <cmath>

#include "carving/Triangulate.h"
#include "carving/VectorEx.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Mesh.h"

namespace vesk {

namespace {

constexpr float kDegToRad = 0.017453292f;

struct BrushBuilder {
  ClipperLib::Path outline;
  std::vector<engine::Vector2> points;
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector3> normals;

  void Add(const engine::Vector2& center, float radius, float degrees) {
    const float radians = degrees * kDegToRad;
    const engine::Vector2 p(center.x + radius * std::cos(radians), center.y + radius * std::sin(radians));
    outline.push_back(VectorEx::ToVector2i(p));
    points.push_back(p);
    vertices.emplace_back(p.x, p.y, 0.0f);
    // A zero radius has no direction; its normals stay zero.
    if (radius != 0.0f) {
      normals.emplace_back((p.x - center.x) / radius, (p.y - center.y) / radius, 0.0f);
    } else {
      normals.emplace_back(0.0f, 0.0f, 0.0f);
    }
  }

  // Uses the builder up: its outline, vertices and normals are moved out, so each brush needs a
  // fresh builder. The mesh is cleared first because the new vertex count may differ from the one
  // its old triangles index.
  void Finish(ClipperLib::Path& outOutline, engine::Mesh& mesh) {
    mesh.Clear();
    std::vector<int> triangles = Triangulate::Execute(points);
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetTriangles(triangles);
    outOutline = std::move(outline);
  }
};

}  // namespace

void CircleBrush::BuildCircle(const engine::Vector2& center, float diameter, int segmentCount,
                              ClipperLib::Path& outline, engine::Mesh& mesh) {
  BrushBuilder builder;
  const float radius = diameter / 2.0f;
  const int n = segmentCount > 0 ? segmentCount : 0;
  for (int i = 0; i < n; ++i) {
    // With n = 4 the angles are -90, -180, -270 and -360 degrees: bottom, left, top, right.
    builder.Add(center, radius, -360.0f / static_cast<float>(n) * static_cast<float>(i) - 90.0f);
  }
  builder.Finish(outline, mesh);
}

void CircleBrush::BuildCapsule(const engine::Vector2& begin, const engine::Vector2& end, float angle, float diameter,
                               int segmentCount, ClipperLib::Path& outline, engine::Mesh& mesh) {
  BrushBuilder builder;
  const float radius = diameter / 2.0f;
  // No segments: no arcs (the step 360 / 0 would be meaningless).
  const int n = segmentCount > 0 ? segmentCount : 0;
  if (n > 0) {
    const float step = 360.0f / static_cast<float>(n);
    // Both loops include step n / 2, so each arc has a point at that angle and the side joining
    // them runs parallel to the path. With n = 4 and angle 0, begin gets 270, 180 and 90 degrees
    // and end gets 90, 0 and -90. An odd count splits unevenly: n = 5 gives 3 points, then 4.
    for (int i = 0; i <= n / 2; ++i) builder.Add(begin, radius, angle + 270.0f - step * static_cast<float>(i));
    for (int i = n / 2; i <= n; ++i) builder.Add(end, radius, angle + 270.0f - step * static_cast<float>(i));
  }
  builder.Finish(outline, mesh);
}

}  // namespace vesk
