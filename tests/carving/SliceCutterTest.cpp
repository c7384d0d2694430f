// The plane slicer: per-triangle cases, merged edges and points, and the
// closed cross-section of a closed mesh.

#include <gtest/gtest.h>

#include <map>

#include "carving/EdgeSet.h"
#include "carving/SliceCutter.h"
#include "carving/SliceCutterDemo.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "carving/Triangle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshTopology.h"
#include "engine/rendering/ProceduralMesh.h"
#include "tests/carving/CarvingFixture.h"

namespace vesk::testing {
namespace {

using SliceCutterTest = CarvingFixture;
using V = engine::Vector3;

TEST(EdgeTest, EndsAreSortedSoBothDirectionsAreOneEdge) {
  const Edge forward(V(1, 0, 0), V(0, 5, 0));
  const Edge backward(V(0, 5, 0), V(1, 0, 0));
  EXPECT_EQ(forward.P0, V(0, 5, 0));
  EXPECT_EQ(forward, backward);
  EXPECT_EQ(EdgeHash{}(forward), EdgeHash{}(backward));
  EdgeSet set;
  EXPECT_TRUE(set.Add(forward));
  EXPECT_FALSE(set.Add(backward));
  EXPECT_EQ(set.Count(), 1u);
  EXPECT_TRUE(forward.IsOnEdge(V(0.5f, 2.5f, 7)));  // projection only
  EXPECT_FALSE(forward.IsOnEdge(V(2, -1, 0)));
}

TEST(EdgeTest, ClipKeepsTheNonPositivePart) {
  const engine::Plane plane(V(1, 0, 0), V(0, 0, 0));  // x > 0 is positive
  V mid;
  const Edge cut = Edge(V(-1, 0, 0), V(3, 0, 0)).Clip(plane, mid);
  EXPECT_EQ(mid, V(0, 0, 0));
  EXPECT_EQ(cut, Edge(V(-1, 0, 0), V(0, 0, 0)));
  const Edge away = Edge(V(-2, 1, 0), V(-1, 1, 0)).Clip(plane, mid);
  EXPECT_EQ(away, Edge(V(-2, 1, 0), V(-1, 1, 0)));
  EXPECT_EQ(mid, V(0, 0, 0));
}

TEST(TriangleTest, ClipCasesByCornerSides) {
  const engine::Plane plane(V(0, 0, 1), V(0, 0, 0));  // z > 0 is positive
  struct Case {
    const char* name;
    V a, b, c;
    bool onlyClipLine;
    std::size_t edges;
  };
  const Case cases[] = {
      {"all positive", V(0, 0, 1), V(1, 0, 1), V(0, 1, 1), false, 0},
      {"none positive", V(0, 0, -1), V(1, 0, -1), V(0, 1, -1), false, 3},
      {"none positive, line only", V(0, 0, -1), V(1, 0, -1), V(0, 1, -1), true, 0},
      {"one positive", V(0, 0, 1), V(1, 0, -1), V(0, 1, -1), false, 4},  // E1 whole, two cut, the line
      {"two positive", V(0, 0, 1), V(1, 0, 1), V(0, 1, -1), false, 3},   // two cut, the line
      {"one positive, line only", V(0, 0, 1), V(1, 0, -1), V(0, 1, -1), true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EdgeSet edges;
    Triangle(c.a, c.b, c.c).Clip(plane, edges, c.onlyClipLine);
    EXPECT_EQ(edges.Count(), c.edges);
  }
  // A corner on the plane is not positive: the crossing edge ending there
  // is cut back to that single point and the cut line ends at it.
  EdgeSet edges;
  Triangle(V(0, 0, 1), V(1, 0, 0), V(0, 1, -1)).Clip(plane, edges, false);
  const auto near = [](const V& a, const V& b) { return (a - b).magnitude() < 1e-5f; };
  bool pointEdge = false;
  bool lineEndsAtCorner = false;
  for (const Edge& e : edges) {
    pointEdge |= near(e.P0, V(1, 0, 0)) && near(e.P1, V(1, 0, 0));
    lineEndsAtCorner |= (near(e.P0, V(1, 0, 0)) || near(e.P1, V(1, 0, 0))) && near(e.P0 + e.P1, V(1, 0.5f, 0));
  }
  EXPECT_TRUE(pointEdge);
  EXPECT_TRUE(lineEndsAtCorner);  // from the corner to (0, 0.5, 0) on E2
}

TEST_F(SliceCutterTest, AClosedMeshGivesAClosedLoopOfDistinctPoints) {
  engine::GameObject* object = engine::GameObject::Create("box");
  object->GetTransform().SetPosition({5, 0, 0});
  object->GetTransform().SetLocalScale({2, 2, 2});
  object->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::ProceduralMesh::Box({1, 1, 1}));
  SliceCutter slicer(&object->GetTransform(), nullptr);
  ASSERT_EQ(slicer.Triangles().size(), 12u);

  engine::Mesh* lines = slicer.ClipAlongPlane(V(0, 0, 1), V(0, 0, 0.5f), true);
  ASSERT_EQ(lines, slicer.Mesh());
  EXPECT_EQ(lines->GetTopology(0), engine::MeshTopology::Lines);
  const std::vector<int>& indices = lines->GetIndices(0);
  ASSERT_FALSE(indices.empty());
  std::map<int, int> uses;
  for (int index : indices) ++uses[index];
  for (const auto& [index, count] : uses) EXPECT_EQ(count, 2) << index;  // closed loop
  EXPECT_EQ(uses.size(), lines->Vertices().size());                      // each point once
  for (const V& p : lines->Vertices()) {
    EXPECT_NEAR(p.z, 0.25f, 1e-5);  // world z 0.5 in local space
    EXPECT_TRUE(std::abs(std::abs(p.x) - 0.5f) < 1e-5 || std::abs(std::abs(p.y) - 0.5f) < 1e-5);
  }

  // The same slicer again with a plane that misses: everything positive is
  // empty; everything on the other side is every edge without line-only.
  EXPECT_TRUE(slicer.ClipAlongPlane(V(0, 0, 1), V(0, 0, -5), true)->Vertices().empty());
  engine::Mesh* all = slicer.ClipAlongPlane(V(0, 0, 1), V(0, 0, 5), false);
  EXPECT_EQ(all, lines);
  EXPECT_EQ(all->Vertices().size(), 8u);  // the corners, merged
  EXPECT_EQ(all->GetIndices(0).size(), 2u * 18u);  // 12 sides and 6 diagonals, each once
}

TEST_F(SliceCutterTest, WithoutASourceTheCutIsEmpty) {
  SliceCutter none(nullptr, nullptr);
  EXPECT_TRUE(none.Triangles().empty());
  ASSERT_NE(none.ClipAlongPlane(V(0, 0, 1), V(0, 0, 0), false), nullptr);
  EXPECT_TRUE(none.Mesh()->Vertices().empty());
  SliceCutter noMesh(&engine::GameObject::Create("bare")->GetTransform(), nullptr);
  EXPECT_TRUE(noMesh.Triangles().empty());
}

TEST_F(SliceCutterTest, TheDemoShowsTheLiveCutInAWireframeChild) {
  auto* material = engine::Object::Create<engine::Material>(engine::Shader::Find("Engine/Unlit"));
  engine::GameObject* object = engine::GameObject::Create("box");
  object->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::ProceduralMesh::Box({1, 1, 1}));
  object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  engine::GameObject* plane = engine::GameObject::Create("plane");
  auto* demo = object->AddComponent<SliceCutterDemo>();
  demo->planeTransform = &plane->GetTransform();
  Step();
  ASSERT_EQ(object->GetTransform().ChildCount(), 1);
  engine::GameObject& wireframe = object->GetTransform().GetChild(0)->GetGameObject();
  EXPECT_EQ(wireframe.Name(), "wireframe");
  EXPECT_EQ(wireframe.GetComponent<engine::MeshRenderer>()->SharedMaterial(), material);
  engine::Mesh* shown = wireframe.GetComponent<engine::MeshFilter>()->SharedMesh();
  ASSERT_EQ(shown, demo->Slicer()->Mesh());
  EXPECT_FALSE(shown->Vertices().empty());
  for (const V& p : shown->Vertices()) EXPECT_NEAR(p.z, 0, 1e-5);
  // Moving the plane moves the cut in the next frame.
  plane->GetTransform().SetPosition({0, 0, 0.25f});
  Step();
  for (const V& p : shown->Vertices()) EXPECT_NEAR(p.z, 0.25f, 1e-5);
}

}  // namespace
}  // namespace vesk::testing
