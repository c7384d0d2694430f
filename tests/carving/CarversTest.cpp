// The brushes: circle and capsule outlines, when the sphere, touch and mesh
// carvers queue their carves, and the mesh carver's kept cross-section.

#include <gtest/gtest.h>

#include <cmath>

#include "carving/MeshCarver.h"
#include "carving/SphereCarver.h"
#include "carving/TouchCarver.h"
#include "engine/core/Application.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ProceduralMesh.h"
#include "game/GameData.h"
#include "variables/VeskBool.h"
#include "variables/VeskEvent.h"
#include "variables/VeskGameState.h"
#include "variables/VeskVector2.h"
#include "tests/carving/CarvingFixture.h"

namespace vesk::testing {
namespace {

constexpr double kUnit = 100000.0;

engine::Vector2 World(const ClipperLib::IntPoint& p) { return {static_cast<float>(p.X / kUnit), static_cast<float>(p.Y / kUnit)}; }

double SignedArea(const ClipperLib::Path& path) { return ClipperLib::Area(path); }

class CarversTest : public CarvingFixture {
 protected:
  SphereCarver& MakeSphere(engine::Vector3 at, CarveExecution execution) {
    engine::GameObject* object = engine::GameObject::Create("sphere");
    object->SetActive(false);
    object->GetTransform().SetPosition(at);
    auto* carver = object->AddComponent<SphereCarver>();
    carver->carveExecution = execution;
    object->SetActive(true);
    return *carver;
  }

  GameData& MakeGameData() {
    GameData* data = engine::Object::Create<GameData>("GameData");
    data->gameState = engine::Object::Create<VeskGameState>();
    data->touchDown = engine::Object::Create<VeskBool>();
    data->touchPositionScreen = engine::Object::Create<VeskVector2>();
    data->onTouchBegan = engine::Object::Create<VeskEvent>();
    data->onTouchMoved = engine::Object::Create<VeskEvent>();
    return *data;
  }
};

TEST_F(CarversTest, CircleStartsAtTheBottomAndRunsClockwise) {
  SphereCarver& carver = MakeSphere({3, 4, 0}, CarveExecution::Manual);
  carver.Carve(engine::Vector3(1, 2, 7));
  const ClipperLib::Path outline = carver.GetVertices();
  ASSERT_EQ(outline.size(), 20u);
  EXPECT_NEAR(World(outline[0]).x, 1, 1e-4);
  EXPECT_NEAR(World(outline[0]).y, 1.5, 1e-4);
  const float second = -108.0f * 0.017453292f;
  EXPECT_NEAR(World(outline[1]).x, 1 + 0.5 * std::cos(second), 1e-4);
  EXPECT_NEAR(World(outline[1]).y, 2 + 0.5 * std::sin(second), 1e-4);
  EXPECT_LT(SignedArea(outline), 0);  // clockwise
  const engine::Mesh* mesh = carver.GetMesh();
  EXPECT_EQ(mesh->VertexCount(), 20);
  EXPECT_EQ(mesh->Triangles().size(), 3u * 18u);
  EXPECT_NEAR(mesh->Normals()[0].y, -1, 1e-5);
  EXPECT_EQ(mesh->Vertices()[0].z, 0);
  const CarveBounds bounds = carver.GetBounds();
  EXPECT_NEAR(bounds.lowerPoint.y, 1.5, 1e-4);
  EXPECT_NEAR(bounds.upperPoint.x, 1.5, 1e-3);
}

TEST_F(CarversTest, SphereCarverQueuesAtStartAndAfterAccumulatedDrift) {
  CarvableArea& area = MakeArea(4, 4, 1, {0, 0}, 100);  // the queue stays put
  SphereCarver& start = MakeSphere({1, 1, 0}, CarveExecution::Start);
  SphereCarver& manual = MakeSphere({2, 2, 0}, CarveExecution::Manual);
  SphereCarver& mover = MakeSphere({3, 3, 0}, CarveExecution::Move);
  mover.distanceThreshold = 0.1f;
  Step();
  EXPECT_EQ(area.QueuedCarves().size(), 2u);  // start and move carve once at start; manual does not
  (void)start;
  (void)manual;
  // Moves of 0.04 each: the third reaches 0.12 from the last carve.
  for (int i = 1; i <= 3; ++i) {
    mover.GetTransform().SetPosition({3 + 0.04f * i, 3, 0});
    Step();
    EXPECT_EQ(area.QueuedCarves().size(), i < 3 ? 2u : 3u);
  }
}

TEST_F(CarversTest, TouchCarverDrawsACircleThenCapsulesPastTheThreshold) {
  engine::GameObject* cameraObject = engine::GameObject::Create("camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(5);
  GameData& data = MakeGameData();
  data.gameState->value(GameState::Playing);
  data.touchDown->value(true);
  CarvableArea& area = MakeArea(10, 10, 1, {-5, -5}, 100);
  auto* carver = engine::GameObject::Create("touch")->AddComponent<TouchCarver>();
  // Woken with the only game-data asset in memory: bound to its events.
  ASSERT_EQ(carver->gameData(), &data);
  carver->distanceThreshold = 0.5f;

  const auto touchAt = [&](engine::Vector2 world) {
    const engine::Vector3 screen = camera->WorldToScreenPoint(engine::Vector3(world.x, world.y, 0));
    data.touchPositionScreen->value(engine::Vector2(screen.x, screen.y));
  };
  touchAt({0, 0});
  data.onTouchBegan->Dispatch();
  ASSERT_EQ(area.QueuedCarves().size(), 1u);
  EXPECT_EQ(area.QueuedCarves()[0].vertices.size(), 20u);
  EXPECT_NEAR(area.QueuedCarves()[0].carveBounds.lowerPoint.x, -0.5, 1e-3);

  touchAt({0.5f, 0});  // exactly the threshold: no carve
  data.onTouchMoved->Dispatch();
  EXPECT_EQ(area.QueuedCarves().size(), 1u);
  touchAt({0, 2});  // further from the last carved point (0, 0)
  data.onTouchMoved->Dispatch();
  ASSERT_EQ(area.QueuedCarves().size(), 2u);
  const ClipperLib::Path capsule = area.QueuedCarves()[1].vertices;
  ASSERT_EQ(capsule.size(), 22u);
  // Travel straight up (90 degrees): the first arc starts at angle 360 on
  // the right of the start point and ends at 180 on its left; the second
  // arc runs from the left of the end point over its top to its right.
  EXPECT_NEAR(World(capsule[0]).x, 0.5, 1e-3);
  EXPECT_NEAR(World(capsule[0]).y, 0, 1e-3);
  EXPECT_NEAR(World(capsule[5]).y, -0.5, 1e-3);
  EXPECT_NEAR(World(capsule[10]).x, -0.5, 1e-3);
  EXPECT_NEAR(World(capsule[11]).x, -0.5, 1e-3);
  EXPECT_NEAR(World(capsule[11]).y, 2, 1e-3);
  EXPECT_NEAR(World(capsule[16]).y, 2.5, 1e-3);
  EXPECT_NEAR(World(capsule[21]).x, 0.5, 1e-3);
  EXPECT_LT(SignedArea(capsule), 0);
  const CarveBounds bounds = area.QueuedCarves()[1].carveBounds;
  EXPECT_NEAR(bounds.lowerPoint.y, -0.5, 1e-3);
  EXPECT_NEAR(bounds.upperPoint.y, 2.5, 1e-3);

  // Not playing, or no touch down: ignored.
  data.gameState->value(GameState::Menu);
  touchAt({3, 3});
  data.onTouchMoved->Dispatch();
  data.gameState->value(GameState::Playing);
  data.touchDown->value(false);
  data.onTouchBegan->Dispatch();
  EXPECT_EQ(area.QueuedCarves().size(), 2u);
}

TEST_F(CarversTest, MeshCarverOutlinesItsCrossSectionAndKeepsIt) {
  CarvableArea& area = MakeArea(10, 10, 1, {-5, -5}, 100);
  engine::GameObject* object = engine::GameObject::Create("box");
  object->GetTransform().SetLocalScale({2, 1, 1});
  object->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::ProceduralMesh::Box({1, 1, 1}));
  object->AddComponent<engine::MeshRenderer>();
  auto* carver = object->AddComponent<MeshCarver>();
  Step();
  ASSERT_EQ(area.QueuedCarves().size(), 1u);
  const ClipperLib::Path first = area.QueuedCarves()[0].vertices;
  ASSERT_GE(first.size(), 4u);
  EXPECT_LT(SignedArea(first), 0);  // clockwise
  EXPECT_NEAR(std::fabs(SignedArea(first)) / (kUnit * kUnit), 2.0, 1e-3);
  for (const ClipperLib::IntPoint& p : first) {
    const engine::Vector2 w = World(p);
    EXPECT_TRUE(std::fabs(std::fabs(w.x) - 1) < 1e-3 || std::fabs(std::fabs(w.y) - 0.5) < 1e-3);
  }
  // The first point is the bottom-most of the left half.
  EXPECT_LE(World(first[0]).x, 0.0f);
  EXPECT_NEAR(World(first[0]).y, -0.5, 1e-3);
  // The brush mesh is the box in world space.
  EXPECT_NEAR(carver->GetMesh()->GetBounds().max().x, 1, 1e-4);

  // Turned a quarter about y after the first carve: the kept section turns
  // with it (its x collapses), where a new cut would span x in [-0.5, 0.5].
  object->GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
  carver->Carve();
  ASSERT_EQ(area.QueuedCarves().size(), 2u);
  for (const ClipperLib::IntPoint& p : area.QueuedCarves()[1].vertices) EXPECT_NEAR(World(p).x, 0, 1e-3);
  // A scale factor grows the brush while it is built, then the scale is back.
  carver->scaleFactor = 2;
  carver->Carve();
  EXPECT_NEAR(carver->GetMesh()->GetBounds().max().y, 1, 1e-4);
  EXPECT_EQ(object->GetTransform().LocalScale(), engine::Vector3(2, 1, 1));
}

TEST_F(CarversTest, MeshCarverWithoutAMeshFilterNeverCarves) {
  CarvableArea& area = MakeArea(4, 4, 1, {0, 0}, 100);
  auto* carver = engine::GameObject::Create("empty")->AddComponent<MeshCarver>();
  carver->carveExecution = CarveExecution::Move;
  Step();
  carver->GetTransform().SetPosition({1, 1, 0});
  Step();
  carver->Carve();
  EXPECT_TRUE(area.QueuedCarves().empty());
}

}  // namespace
}  // namespace vesk::testing
