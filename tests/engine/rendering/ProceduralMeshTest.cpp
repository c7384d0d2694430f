/*
 * Builds each procedural shape and checks the mesh as a whole: matching array lengths, triangle
 * indices in range, bounds of the expected size and outward unit normals. One table drives one
 * loop, so a new shape needs only a new row.
 */
#include "engine/rendering/ProceduralMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Mesh.h"

namespace engine {
namespace {

TEST(ProceduralMeshTest, ShapesAreWholeAndSizedAsAsked) {
  Engine engine;
  struct Case {
    const char* what;
    // A callable delays the build until the loop, where the trace naming the row is already in
    // place.
    std::function<Mesh*()> make;
    Vector3 size;
  };
  // A capsule is never shorter than its two caps, so radius 1 with height 0.5 measures 2. One
  // segment is raised to three: with corners at 0, 120 and 240 degrees on radius 1, x runs from
  // -0.5 to 1 (1.5) and z spans 2 * sin 60 = 1.7320508.
  const Case cases[] = {
      {"box", [] { return ProceduralMesh::Box({2, 4, 6}); }, {2, 4, 6}},
      {"sphere", [] { return ProceduralMesh::Sphere(1.5f); }, {3, 3, 3}},
      {"capsule", [] { return ProceduralMesh::Capsule(0.5f, 3.0f); }, {1, 3, 1}},
      {"capsule shorter than its caps", [] { return ProceduralMesh::Capsule(1.0f, 0.5f); }, {2, 2, 2}},
      {"cylinder", [] { return ProceduralMesh::Cylinder(1.0f, 0.5f); }, {2, 0.5f, 2}},
      {"a cylinder with too few segments is raised to a prism", [] { return ProceduralMesh::Cylinder(1.0f, 2.0f, 1); },
       {1.5f, 2, 1.7320508f}},
      {"plane", [] { return ProceduralMesh::Plane({5, 7}); }, {5, 0, 7}},
      {"too few rings are raised", [] { return ProceduralMesh::Sphere(1.0f, 4, 0); }, {2, 2, 2}},
      {"a zero size still draws", [] { return ProceduralMesh::Box({0, 1, 1}); }, {0.001f, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mesh* mesh = c.make();
    ASSERT_NE(mesh, nullptr);
    const int count = mesh->VertexCount();
    // These are asserts because the loops below index by count; a failure ends the test, including
    // the rows still to come.
    ASSERT_GT(count, 0);
    ASSERT_EQ(mesh->Normals().size(), static_cast<std::size_t>(count));
    ASSERT_EQ(mesh->Uv().size(), static_cast<std::size_t>(count));
    const std::vector<int> triangles = mesh->Triangles();
    ASSERT_FALSE(triangles.empty());
    ASSERT_EQ(triangles.size() % 3, 0u);
    for (int index : triangles) ASSERT_TRUE(index >= 0 && index < count);
    const Vector3 size = mesh->GetBounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-3f);
    EXPECT_NEAR(size.y, c.size.y, 1e-3f);
    EXPECT_NEAR(size.z, c.size.z, 1e-3f);
    // Normals are unit length and point away from the centre, so the lit
    // shader lights the outside.
    const Vector3 centre = mesh->GetBounds().center;
    for (int i = 0; i < count; ++i) {
      const Vector3 n = mesh->Normals()[static_cast<std::size_t>(i)];
      ASSERT_NEAR(n.magnitude(), 1.0f, 1e-3f);
      // The small negative tolerance absorbs rounding. For the plane the dot product is zero, as
      // its vertices lie level with the centre.
      ASSERT_GE(Vector3::Dot(n, mesh->Vertices()[static_cast<std::size_t>(i)] - centre), -1e-4f);
    }
  }
}

}  // namespace
}  // namespace engine
