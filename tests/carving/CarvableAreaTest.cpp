// The carvable area: grid sizing and placement at wake, carves and fills
// confined to the blocks under the brush, the wall mesh, the batched queue
// and the mask painting.

#include <gtest/gtest.h>

#include <cmath>

#include "carving/CarvableArea.h"
#include "carving/CarvableAreaRenderer.h"
#include "carving/CarvableBlock.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/physics/MeshCollider.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/Shader.h"
#include "tests/carving/CarvingFixture.h"

namespace vesk::testing {
namespace {

using CarvableAreaTest = CarvingFixture;

// The grid can only be sized once scale, position and block size are known, so each case sets them
// on an inactive object and activates it last. The shift in x is columns times block size, halved:
// width 4.0 with blocks of 0.5 gives 8 columns and 8 * 0.5 / 2 = 2.0.
TEST_F(CarvableAreaTest, WakeSizesTheGridAndMovesByHalfTheRoundedSize) {
  struct Case {
    float width, blockSize;
    int columns;
    float shift;  // how far x moves at wake
  };
  // round(2.6) = 3 moves by 1.5, not 1.3; halves round to even.
  const Case cases[] = {{2.6f, 1.0f, 3, 1.5f}, {2.5f, 1.0f, 2, 1.0f}, {3.5f, 1.0f, 4, 2.0f}, {4.0f, 0.5f, 8, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    engine::GameObject* object = engine::GameObject::Create("area");
    // Activating the object is what wakes the area. Adding the component to an active object would
    // wake it before blockSize is set.
    object->SetActive(false);
    object->GetTransform().SetLocalScale({c.width, 2, 3});
    object->GetTransform().SetPosition({10, 20, 30});
    auto* area = object->AddComponent<CarvableArea>();
    area->blockSize = c.blockSize;
    object->SetActive(true);
    EXPECT_EQ(area->ResolutionX(), c.columns);
    // The height of 2 divides evenly in each case: 2 rows for blocks of 1, 4 rows for blocks of
    // 0.5. The shift in y is therefore 1 throughout, from 20 to 19.
    EXPECT_EQ(area->ResolutionY(), static_cast<int>(2 / c.blockSize));
    const engine::Vector3 p = object->GetTransform().Position();
    EXPECT_FLOAT_EQ(p.x, 10 - c.shift);
    EXPECT_FLOAT_EQ(p.y, 19);
    EXPECT_FLOAT_EQ(p.z, 28.5f);  // half the scale's z
    EXPECT_FLOAT_EQ(area->depth, 3);
  }
}

// Outlines are held in the area's own integer coordinates, while bounds and visuals are in world
// space. The origin (5, 7) keeps the two apart: it shows up in the bounds but not in the polygons.
TEST_F(CarvableAreaTest, BlocksStartAsTheirCellsAndTheWallsEncloseThem) {
  CarvableArea& area = MakeArea(3, 2, 1, {5, 7});
  ASSERT_EQ(area.Blocks().size(), 6u);
  // Clipper works on integers, so lengths are scaled by 100000 per unit. A block of size 1 is
  // 100000 wide, and column 2 spans 200000 to 300000.
  EXPECT_EQ(area.BlockSizeScaled(), 100000);
  // Block of column 2, row 1 at index 2 + 1 * 3.
  const ClipperLib::Path expected = {{200000, 200000}, {200000, 100000}, {300000, 100000}, {300000, 200000}};
  // The comparison is exact, so the starting corner and the winding matter too: top left, bottom
  // left, bottom right, top right.
  EXPECT_EQ(area.Blocks()[5].polygons, ClipperLib::Paths{expected});
  // 6 squares: 8 vertices and 24 indices each.
  EXPECT_EQ(area.EdgeMesh()->VertexCount(), 48);
  EXPECT_EQ(area.EdgeMesh()->Triangles().size(), 144u);
  const engine::Bounds& bounds = area.GetBounds();
  EXPECT_NEAR(bounds.min().x, 5, 1e-4);
  EXPECT_NEAR(bounds.max().y, 9, 1e-4);
  EXPECT_NEAR(bounds.min().z, 0, 1e-4);
  EXPECT_NEAR(bounds.max().z, 1, 1e-4);
  // The two children sit at the origin with unit world scale.
  ASSERT_NE(area.FaceVisual(), nullptr);
  EXPECT_EQ(area.FaceVisual()->Name(), "FaceVisual");
  EXPECT_EQ(area.EdgeVisual()->Name(), "EdgeVisual");
  EXPECT_NEAR(area.EdgeVisual()->GetTransform().Position().x, 5, 1e-5);
  EXPECT_NEAR(area.EdgeVisual()->GetTransform().LossyScale().x, 1, 1e-5);
  // The face's far corner is (3, 2, 0), the area's size without its origin; the visual's transform
  // adds the 5 and 7.
  EXPECT_EQ(area.FaceMesh()->Vertices()[2], engine::Vector3(3, 2, 0));
}

// A block size of 0 gives no usable grid. The area logs an error and stays without blocks, so a
// later carve has to cope with an empty block list.
TEST_F(CarvableAreaTest, ABlockWithoutPositiveSizeLeavesTheAreaEmpty) {
  CarvableArea& area = MakeArea(2, 2, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CarvableArea: blockSize must be positive"));
  EXPECT_TRUE(area.Blocks().empty());
  SquareCarver brush;
  brush.Set(0, 0, 1, 1);
  area.ExecuteCarve(brush, CarveType::Substract);  // ignored, no crash
}

TEST_F(CarvableAreaTest, SubtractChangesOnlyTheBlocksUnderTheBrush) {
  CarvableArea& area = MakeArea(4, 4, 1);
  SquareCarver brush;
  brush.Set(0.5f, 0.5f, 1.5f, 1.5f);
  area.ExecuteCarve(brush, CarveType::Substract);
  // Block index is column + row * 4, so the brush from 0.5 to 1.5 meets columns 0 and 1 of rows 0
  // and 1. It takes a 0.5 by 0.5 corner from each of those four blocks, leaving 1 - 0.25 = 0.75.
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    const bool touched = i == 0 || i == 1 || i == 4 || i == 5;
    EXPECT_NEAR(BlockArea(area.Blocks()[i]), touched ? 0.75 : 1.0, 1e-9);
  }
  // A hole inside one block keeps the block as an outline with a hole.
  brush.Set(2.25f, 2.25f, 2.75f, 2.75f);
  area.ExecuteCarve(brush, CarveType::Substract);
  // Block 10 is column 2, row 2. Its second path is the hole, and the area check counts that path
  // as negative: 1 - 0.5 * 0.5 = 0.75.
  EXPECT_EQ(area.Blocks()[10].polygons.size(), 2u);
  EXPECT_NEAR(BlockArea(area.Blocks()[10]), 0.75, 1e-9);
}

TEST_F(CarvableAreaTest, AddRestoresMaterialOnlyInsideEachTouchedCell) {
  CarvableArea& area = MakeArea(4, 1, 1);
  SquareCarver brush;
  // Empties blocks 0 and 1 entirely and leaves 2 and 3 whole, so the fills below can be tried on
  // both missing and intact material.
  brush.Set(0, 0, 2, 1);
  area.ExecuteCarve(brush, CarveType::Substract);
  ASSERT_NEAR(BlockArea(area.Blocks()[0]), 0, 1e-9);
  ASSERT_NEAR(BlockArea(area.Blocks()[1]), 0, 1e-9);

  // Over intact material a fill changes nothing.
  const ClipperLib::Paths intact = area.Blocks()[3].polygons;
  brush.Set(3.2f, 0.2f, 3.8f, 0.8f);
  area.ExecuteCarve(brush, CarveType::Add);
  EXPECT_NEAR(BlockArea(area.Blocks()[3]), 1.0, 1e-9);

  // A fill across the border of two cells (and beyond the area's top)
  // stays inside each cell.
  brush.Set(0.5f, 0.25f, 1.5f, 1.75f);
  area.ExecuteCarve(brush, CarveType::Add);
  EXPECT_NEAR(BlockArea(area.Blocks()[0]), 0.5 * 0.75, 1e-9);
  EXPECT_NEAR(BlockArea(area.Blocks()[1]), 0.5 * 0.75, 1e-9);
  // The areas alone would not show where the material lies, so each point is also held to its own
  // cell: x from 0 to 100000 for block 0 and 100000 to 200000 for block 1, with y no higher than
  // the row's top.
  for (int block = 0; block < 2; ++block) {
    for (const ClipperLib::Path& path : area.Blocks()[block].polygons) {
      for (const ClipperLib::IntPoint& p : path) {
        EXPECT_GE(p.X, block * 100000);
        EXPECT_LE(p.X, (block + 1) * 100000);
        EXPECT_LE(p.Y, 100000);
      }
    }
  }
}

TEST_F(CarvableAreaTest, BrushesOutsideTheBoundsOrBlockRangeAreDropped) {
  CarvableArea& area = MakeArea(3, 3, 1);
  SquareCarver brush;
  // The mask's draw count tells a dropped brush from one that was processed but cut nothing; the
  // block areas look the same in both cases.
  const std::uint64_t drawsBefore = area.GetGameObject().GetComponent<CarvableAreaRenderer>()->GetRenderTexture()->DrawCount();
  brush.Set(-2, -2, -0.5f, -0.5f);  // misses the box
  area.ExecuteCarve(brush, CarveType::Substract);
  brush.Set(5, 5, 6, 6);
  area.ExecuteCarve(brush, CarveType::Substract);
  auto* mask = area.GetGameObject().GetComponent<CarvableAreaRenderer>()->GetRenderTexture();
  EXPECT_EQ(mask->DrawCount(), drawsBefore);

  // Touching the left edge from outside: column 0 is processed (the mask is
  // painted) and stays as it was.
  brush.Set(-0.5f, 0.2f, 0.0f, 0.8f);
  area.ExecuteCarve(brush, CarveType::Substract);
  // A processed carve paints two passes, hence plus 2. The brush's right edge lies exactly on x =
  // 0, so a bounds test that excluded touching boxes would leave the count unchanged.
  EXPECT_EQ(mask->DrawCount(), drawsBefore + 2);
  EXPECT_NEAR(BlockArea(area.Blocks()[0]), 1.0, 1e-9);

  // A brush mesh off the plane of the slab misses it even above its blocks.
  brush.Set(1, 1, 2, 2);
  // Only the mesh is moved to z = 5; the outline still covers block 4 (column 1, row 1)
  // completely. The block staying at 1.0 shows that the bounds test reads the mesh and not the
  // outline.
  engine::Mesh* mesh = brush.GetMesh();
  std::vector<engine::Vector3> raised = mesh->Vertices();
  for (engine::Vector3& v : raised) v.z = 5;
  mesh->SetVertices(raised);
  area.ExecuteCarve(brush, CarveType::Substract);
  EXPECT_NEAR(BlockArea(area.Blocks()[4]), 1.0, 1e-9);
}

// Each outline point makes a vertex at z = 0 and one at the given depth, and each side is a quad
// of two triangles. Square and triangle have 4 + 3 = 7 points, so 14 vertices and 42 indices; the
// empty path between them adds nothing.
TEST_F(CarvableAreaTest, WallsHaveTwoVerticesAndSixIndicesPerOutlinePoint) {
  CarvableBlock block;
  const ClipperLib::Path triangle = {{0, 0}, {0, 100000}, {100000, 0}};
  const ClipperLib::Path square = {{0, 0}, {0, 50000}, {50000, 50000}, {50000, 0}};
  block.UpdateSubEdgeMesh({square, {}, triangle}, 2.0f);
  EXPECT_EQ(block.subVertices.size(), 14u);
  EXPECT_EQ(block.subTexCoords.size(), 14u);
  EXPECT_EQ(block.subNormals.size(), 14u);
  ASSERT_EQ(block.subTriangles.size(), 42u);
  // The triangle starts at base 8; its last side closes back to point 0.
  const std::vector<int> tail(block.subTriangles.begin() + 24, block.subTriangles.end());
  EXPECT_EQ(tail, (std::vector<int>{8, 10, 9, 10, 11, 9, 10, 12, 11, 12, 13, 11, 12, 8, 13, 8, 9, 13}));
  EXPECT_EQ(block.subVertices[9], engine::Vector3(0, 0, 2));
  EXPECT_EQ(block.subVertices[10], engine::Vector3(0, 1, 0));
  EXPECT_EQ(block.subTexCoords[9], engine::Vector2(0, 0.1f));
  EXPECT_EQ(block.subNormals[3], engine::Vector3(0, 1, 0));

  // The area's wall mesh concatenates the blocks with their vertex offsets.
  CarvableArea& area = MakeArea(2, 1, 1);
  SquareCarver brush;
  brush.Set(0.25f, 0.25f, 0.75f, 0.75f);
  area.ExecuteCarve(brush, CarveType::Substract);
  const int points = 8 + 4;  // block 0: outline + hole, block 1: square
  EXPECT_EQ(area.EdgeMesh()->VertexCount(), 2 * points);
  const std::vector<int> indices = area.EdgeMesh()->Triangles();
  EXPECT_EQ(indices.size(), static_cast<std::size_t>(6 * points));
  // Block 0 has 8 points and so fills the first 6 * 8 = 48 indices. Without the offset, block 1's
  // walls would refer to block 0's vertices.
  EXPECT_EQ(indices[6 * 8], 16);  // block 1's first index moved past block 0's 16 vertices
}

// A batch runs after frameInterval + 1 frames, so an interval of 3 empties the queue on the fourth
// step. The count only comes out right when measured from the frame after a batch.
TEST_F(CarvableAreaTest, QueuedCarvesRunEveryIntervalPlusOneFrames) {
  struct Case {
    int frameInterval;
    int framesToRun;
  };
  for (const Case c : {Case{0, 1}, Case{1, 2}, Case{3, 4}}) {
    SCOPED_TRACE(c.frameInterval);
    CarvableArea& area = MakeArea(2, 2, 1, {0, 0}, c.frameInterval);
    Step();  // start: the collider gets the walls
    EXPECT_EQ(area.ColliderUpdates(), 1);
    // Align to the frame right after a batch.
    while (true) {
      SquareCarver probe;
      probe.Set(10, 10, 11, 11);
      area.AddCarve(probe, CarveType::Substract);
      Step();
      if (area.QueuedCarves().empty()) break;
    }
    SquareCarver brush;
    brush.Set(0, 0, 1, 1);
    area.AddCarve(brush, CarveType::Substract);
    area.AddCarve(brush, CarveType::Substract);
    // Read after the alignment, so that collider updates from the probes' batches are not counted.
    const int updates = area.ColliderUpdates();
    int frames = 0;
    // The limit of 10 frames makes a queue that is not emptied fail the check below instead of
    // looping on.
    while (!area.QueuedCarves().empty() && frames < 10) {
      Step();
      ++frames;
    }
    EXPECT_EQ(frames, c.framesToRun);
    EXPECT_EQ(area.ColliderUpdates(), updates + 1);  // one update per batch
    EXPECT_NEAR(BlockArea(area.Blocks()[0]), 0, 1e-9);
    area.GetGameObject().SetActive(false);
  }
}

// The static Carve queues the brush on each registered area without looking at its position;
// whether it hits is decided when the queue runs. That is why b holds a record too, although the
// brush lies 10 units away from it.
TEST_F(CarvableAreaTest, CarveQueuesOnEveryLiveAreaAndSkipsRemovedOnes) {
  CarvableArea& a = MakeArea(2, 2, 1, {0, 0});
  CarvableArea& b = MakeArea(2, 2, 1, {10, 0});
  CarvableArea& c = MakeArea(2, 2, 1, {20, 0});
  ASSERT_EQ(CarvableArea::Carvables().size(), 3u);
  engine::Object::Destroy(&c.GetGameObject());
  Step();
  EXPECT_EQ(CarvableArea::Carvables().size(), 2u);

  SquareCarver brush;
  brush.Set(0.2f, 0.2f, 0.8f, 0.8f);
  CarvableArea::Carve(brush, CarveType::Substract);
  EXPECT_EQ(a.QueuedCarves().size(), 1u);
  EXPECT_EQ(b.QueuedCarves().size(), 1u);
  Step(2);
  // Each area tests its own bounds: only the first one is under the brush.
  EXPECT_NEAR(BlockArea(a.Blocks()[0]), 1 - 0.36, 1e-9);
  EXPECT_NEAR(BlockArea(b.Blocks()[0]), 1.0, 1e-9);
  // x = 11 lies within b, which spans 10 to 12. x = 21 would lie within c, but that area has been
  // destroyed and no longer counts.
  EXPECT_TRUE(CarvableArea::IntersectsWithArea(engine::Bounds({11, 1, 0}, {0.1f, 0.1f, 0.1f})));
  EXPECT_FALSE(CarvableArea::IntersectsWithArea(engine::Bounds({21, 1, 0}, {0.1f, 0.1f, 0.1f})));
}

// A record copies the outline but only refers to the brush's mesh, so moving the brush changes the
// mesh under records already queued. Both positions here lie on the area; because the bounds test
// uses the mesh, the second position decides whether the first record passes it.
TEST_F(CarvableAreaTest, QueuedRecordsKeepTheirOutlinesButShareTheBrushMesh) {
  CarvableArea& area = MakeArea(4, 1, 1);
  SquareCarver brush;
  brush.Set(0.2f, 0.2f, 0.8f, 0.8f);
  area.AddCarve(brush, CarveType::Substract);
  brush.Set(2.2f, 0.2f, 2.8f, 0.8f);
  area.AddCarve(brush, CarveType::Substract);
  ASSERT_EQ(area.QueuedCarves().size(), 2u);
  EXPECT_NE(area.QueuedCarves()[0].vertices, area.QueuedCarves()[1].vertices);
  EXPECT_EQ(area.QueuedCarves()[0].mesh.Get(), area.QueuedCarves()[1].mesh.Get());
  area.ExecuteCarve(area.QueuedCarves()[0]);
  area.ExecuteCarve(area.QueuedCarves()[1]);
  // The first record's own outline cut block 0; the shared mesh (now the
  // second brush) passed the bounds test for both.
  EXPECT_NEAR(BlockArea(area.Blocks()[0]), 1 - 0.36, 1e-9);
  EXPECT_NEAR(BlockArea(area.Blocks()[2]), 1 - 0.36, 1e-9);
}

// Painting follows the carves in order: a white clear, then two passes for each carve, 0 and 1 to
// subtract, 2 and 3 to add. That makes 1 + 2 * 2 = 5 draws.
TEST_F(CarvableAreaTest, CarvesPaintTheBrushIntoTheMaskWithTheirPasses) {
  CarvableArea& area = MakeArea(4, 2, 1, {1, 2});
  auto* painter = area.GetGameObject().GetComponent<CarvableAreaRenderer>();
  engine::RenderTexture* mask = painter->GetRenderTexture();
  ASSERT_EQ(mask->Width(), 1024);
  EXPECT_EQ(mask->DepthBits(), 0);
  auto* faceRenderer = area.FaceVisual()->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(faceRenderer->SharedMaterial()->GetTexture("_CarvableMaskTexture"), mask);
  EXPECT_EQ(faceRenderer->SharedMaterial()->GetShader()->Name(), "Quorvane/CarvableRenderer");

  SquareCarver brush;
  brush.Set(1, 2, 3, 3);  // the lower-left half of the area
  area.ExecuteCarve(brush, CarveType::Substract);
  brush.Set(1, 2, 2, 3);
  area.ExecuteCarve(brush, CarveType::Add);

  const auto& draws = mask->Draws();
  ASSERT_EQ(draws.size(), 5u);
  EXPECT_EQ(draws[0].kind, engine::DrawKind::Clear);
  EXPECT_EQ(draws[0].clearColor, engine::Color::white);
  const int passes[] = {0, 1, 2, 3};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(draws[i + 1].kind, engine::DrawKind::Mesh);
    EXPECT_EQ(draws[i + 1].pass, passes[i]);
    EXPECT_EQ(draws[i + 1].mesh.Get(), brush.GetMesh());
    // The brush's vertices are already in world coordinates, so they are drawn without a
    // transform. _ScaleOffset, holding the area's origin (1, 2) and size (4, 2), places them in
    // the mask.
    EXPECT_EQ(draws[i + 1].matrix, engine::Matrix4x4::identity);
    EXPECT_EQ(draws[i + 1].material.Get(), painter->BrushMaterial());
  }
  EXPECT_EQ(painter->BrushMaterial()->GetVector("_ScaleOffset"), engine::Vector4(1, 2, 4, 2));
  EXPECT_FLOAT_EQ(painter->BrushMaterial()->GetFloat("_OutlineStrength"), 0.01f);
  EXPECT_EQ(engine::RenderTexture::Active(), nullptr);  // the previous target is back
  // Cut where x in [1, 3), refilled where x in [1, 2): black only in between.
  EXPECT_EQ(mask->GetPixel(100, 200), engine::Color::white);
  EXPECT_EQ(mask->GetPixel(400, 200), engine::Color::black);
  EXPECT_EQ(mask->GetPixel(800, 200), engine::Color::white);
  EXPECT_EQ(mask->GetPixel(400, 800), engine::Color::white);
}

TEST_F(CarvableAreaTest, MissingShadersWarnAndTheWallsStillCarve) {
  // Reset first, so that the old engine is gone before the new one is built; the assignment alone
  // would construct the second while the first still exists.
  engine.reset();
  engine = std::make_unique<engine::Engine>();  // no carving shaders registered
  CarvableArea& area = MakeArea(2, 1, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can't find CarvableRenderer shader!"));
  SquareCarver brush;
  brush.Set(0.25f, 0.25f, 0.75f, 0.75f);
  area.ExecuteCarve(brush, CarveType::Substract);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can't find CarvableBrush shader!"));
  // The outline is cut even though the brush shader is missing, so the block loses its 0.5 by 0.5
  // hole: 1 - 0.25 = 0.75.
  EXPECT_NEAR(BlockArea(area.Blocks()[0]), 0.75, 1e-9);
}

// The carved holes are shown through the mask texture, so a face material that cannot take one is
// no use to the area. It warns and puts a material that has the property into the same field, in
// place of the one it was given.
TEST_F(CarvableAreaTest, AFaceMaterialWithoutTheMaskPropertyIsReplaced) {
  auto* plain = engine::Object::Create<engine::Material>(engine::Shader::Find("Engine/Unlit"));
  engine::GameObject* object = engine::GameObject::Create("area");
  object->SetActive(false);
  object->GetTransform().SetLocalScale({2, 2, 1});
  auto* area = object->AddComponent<CarvableArea>();
  area->blockSize = 1;
  area->overrideFaceMaterial = true;
  area->carvableFaceMaterial = plain;
  object->SetActive(true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "CarvableFaceMaterial doesn't have the _CarvableMaskTexture property!"));
  ASSERT_NE(area->carvableFaceMaterial.Get(), plain);
  EXPECT_TRUE(area->carvableFaceMaterial->HasProperty("_CarvableMaskTexture"));
}

// The object's own renderer is switched off but kept, while its collider is removed. The
// renderer's material passes to the edge visual, and the area's collider uses the wall mesh
// itself, not a copy.
TEST_F(CarvableAreaTest, WakeTakesOverTheObjectsRendererAndCollider) {
  auto* edge = engine::Object::Create<engine::Material>(engine::Shader::Find("Engine/Standard"));
  engine::GameObject* object = engine::GameObject::Create("area");
  object->SetActive(false);
  object->GetTransform().SetLocalScale({2, 2, 1});
  object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(edge);
  object->AddComponent<engine::MeshCollider>();
  auto* area = object->AddComponent<CarvableArea>();
  area->blockSize = 1;
  object->SetActive(true);
  // The area's collider gets its walls at start, not at wake, so a frame has to pass before the
  // shared mesh is checked.
  Step();
  EXPECT_FALSE(object->GetComponent<engine::MeshRenderer>()->Enabled());
  EXPECT_EQ(object->GetComponent<engine::MeshCollider>(), nullptr);
  EXPECT_EQ(area->carvableEdgeMaterial.Get(), edge);
  EXPECT_EQ(area->EdgeVisual()->GetComponent<engine::MeshRenderer>()->SharedMaterial(), edge);
  EXPECT_EQ(area->Collider()->SharedMesh(), area->EdgeMesh());
}

}  // namespace
}  // namespace vesk::testing
