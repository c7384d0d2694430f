/*
 * Checks mesh data and what is derived from it: bounds, normals and baked vertices. Index and
 * per-vertex lists are checked against the current vertices, so vertices have to be set first. A
 * MeshRenderer takes its mesh from the filter on the same object and gives bounds in world space,
 * while the skinned renderer blends the bones' movement since the bind pose into a mesh in the
 * body's own space.
 */
#include "engine/rendering/Mesh.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "RenderingTestFixture.h"

namespace engine {
namespace {

using MeshTest = testing::RenderingTest;

// A 4 x 2 rectangle in the z = 0 plane. Its two triangles share the diagonal from vertex 1 to
// vertex 3 and wind the same way, so their normals both point along -z.
Mesh* Quad() {
  auto* mesh = Object::Create<Mesh>("Quad");
  mesh->SetVertices({{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}});
  mesh->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  mesh->SetTriangles({0, 1, 3, 3, 1, 2});
  return mesh;
}

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(MeshTest, VerticesSetTheBoundsAndBadIndicesAreRefused) {
  Mesh* mesh = Quad();
  EXPECT_EQ(mesh->GetBounds().center, Vector3(2, 1, 0));
  EXPECT_EQ(mesh->GetBounds().size(), Vector3(4, 2, 0));

  struct Case {
    const char* what;
    std::vector<int> indices;
    MeshTopology topology;
  };
  const Case refused[] = {
      {"index past the vertices", {0, 1, 4}, MeshTopology::Triangles},
      {"negative index", {0, -1, 2}, MeshTopology::Triangles},
      {"not whole triangles", {0, 1}, MeshTopology::Triangles},
      {"not whole lines", {0, 1, 2}, MeshTopology::Lines},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so that the count of 1 below belongs to this case.
    log.Clear();
    EXPECT_FALSE(mesh->SetIndices(c.indices, c.topology));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(mesh->Triangles(), (std::vector<int>{0, 1, 3, 3, 1, 2})) << "old indices kept";
  }
  log.Clear();
  mesh->SetNormals({{0, 0, -1}});
  EXPECT_TRUE(mesh->Normals().empty()) << "a per-vertex list of the wrong length is refused";
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);

  EXPECT_TRUE(mesh->SetIndices({0, 1, 1, 2}, MeshTopology::Lines));
  EXPECT_EQ(mesh->GetTopology(), MeshTopology::Lines);
  // A line mesh has no triangles to give, although its four indices are stored.
  EXPECT_TRUE(mesh->Triangles().empty());
}

TEST_F(MeshTest, CopyIsIndependentAndClearKeepsTheDynamicFlag) {
  Mesh* mesh = Quad();
  mesh->MarkDynamic();
  Mesh* copy = Mesh::Copy(*mesh);
  mesh->Clear();
  EXPECT_EQ(copy->VertexCount(), 4);
  EXPECT_EQ(copy->Uv().size(), 4u);
  EXPECT_TRUE(copy->IsDynamic());
  EXPECT_EQ(mesh->VertexCount(), 0);
  EXPECT_TRUE(mesh->IsDynamic());
  EXPECT_EQ(mesh->GetBounds(), Bounds());

  // The first triangle's edges give (0, 2, 0) x (4, 0, 0) = (0, 0, -8), hence a unit normal of -z.
  copy->RecalculateNormals();
  ExpectNear(copy->Normals()[0], {0, 0, -1});
}

TEST_F(MeshTest, MeshRendererBoundsAreInWorldSpace) {
  GameObject* object = GameObject::Create("Box");
  object->AddComponent<MeshFilter>()->SetSharedMesh(Quad());
  auto* renderer = object->AddComponent<MeshRenderer>();
  object->GetTransform().SetPosition({10, 0, 0});
  object->GetTransform().SetLocalScale({2, 2, 2});
  object->GetTransform().SetRotation(Quaternion::Euler(0, 0, 90));

  // The far corner (4, 2) scales to (8, 4), turns to (-4, 8) and moves by 10 to (6, 8).
  const Bounds bounds = renderer->GetBounds();
  // Local x (0..4) turns to world y and doubles; local y (0..2) to world -x.
  ExpectNear(bounds.min(), {6, 0, 0});
  ExpectNear(bounds.max(), {10, 8, 0});

  // Without a mesh the bounds shrink to a point at the object's position.
  object->GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
  EXPECT_EQ(renderer->GetBounds(), Bounds({10, 0, 0}, Vector3::zero));
}

TEST_F(MeshTest, SkinnedBakeFollowsTheBones) {
  GameObject* body = GameObject::Create("Body");
  GameObject* root = GameObject::Create("Root");
  GameObject* arm = GameObject::Create("Arm");
  root->GetTransform().SetParent(&body->GetTransform(), false);
  arm->GetTransform().SetParent(&root->GetTransform(), false);
  arm->GetTransform().SetLocalPosition({0, 1, 0});

  auto* mesh = Object::Create<Mesh>("Skin");
  mesh->SetVertices({{0, 0, 0}, {0, 2, 0}, {1, 2, 0}});
  mesh->SetTriangles({0, 1, 2});
  BoneWeight onRoot;
  onRoot.weight0 = 1;
  BoneWeight onArm;
  onArm.boneIndex0 = 1;
  onArm.weight0 = 1;
  BoneWeight half;
  half.boneIndex0 = 0;
  half.weight0 = 0.5f;
  half.boneIndex1 = 1;
  half.weight1 = 0.5f;
  mesh->SetBoneWeights({onRoot, onArm, half});
  // Taken before the arm moves, these matrices fix the pose in which the vertices stay put. They
  // match the body's space because the body still sits at the origin.
  mesh->SetBindposes({root->GetTransform().WorldToLocalMatrix(), arm->GetTransform().WorldToLocalMatrix()});

  auto* skinned = body->AddComponent<SkinnedMeshRenderer>();
  skinned->SetSharedMesh(mesh);
  skinned->SetBones({&root->GetTransform(), &arm->GetTransform()});

  auto* baked = Object::Create<Mesh>("Baked");
  skinned->BakeMesh(*baked);
  ASSERT_EQ(baked->VertexCount(), 3);
  ExpectNear(baked->Vertices()[1], {0, 2, 0});  // the bind pose bakes as authored

  // The arm moves 3 along z: vertex 1 follows it fully to z = 3, and vertex 2, half weighted, to
  // 1.5. The body's move of 100 stays out of the baked mesh but shows in the world bounds, 100 + 1
  // = 101.
  arm->GetTransform().SetLocalPosition({0, 1, 3});
  body->GetTransform().SetPosition({100, 0, 0});
  skinned->BakeMesh(*baked);
  ExpectNear(baked->Vertices()[0], {0, 0, 0});
  ExpectNear(baked->Vertices()[1], {0, 2, 3});
  ExpectNear(baked->Vertices()[2], {1, 2, 1.5f});
  EXPECT_EQ(baked->Triangles(), (std::vector<int>{0, 1, 2}));
  ExpectNear(skinned->GetBounds().max(), {101, 2, 3});

  skinned->SetBones({&root->GetTransform(), nullptr});
  skinned->BakeMesh(*baked);
  ExpectNear(baked->Vertices()[1], {0, 2, 0});  // a missing bone leaves its share in place
}

}  // namespace
}  // namespace engine
