// The level-track layout: sections placed from the origin, joined straight
// or bent with quarter turns, the finish line, and the control points
// written under the level spline.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ProceduralMesh.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "game/BaseLevelBender.h"
#include "game/BaseLevelChunk.h"
#include "game/GameData.h"
#include "game/GameInstance.h"
#include "game/Spline.h"
#include "variables/VeskBool.h"
#include "variables/VeskLayerMask.h"

namespace vesk {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kGroundLayer = 9;
// A quarter turn carries the track this far ahead and equally far sideways. After a section 10
// deep, a left turn exits at x = -6.36625, z = 16.36625.
constexpr float kR = 6.36625f;  // 0.636625 * the left turn's x scale of 10

// Float draws from a queue (then 0.9: a left turn).
class QueuedRandom : public engine::Random {
 public:
  std::deque<float> floats;
  using engine::Random::Range;
  // The asked range is ignored, so a test controls the turn by the queued number alone. The
  // using-declaration keeps the other Range overloads visible, which this override would otherwise
  // hide.
  float Range(float, float) override {
    if (floats.empty()) return 0.9f;
    const float value = floats.front();
    floats.pop_front();
    return value;
  }
};

// Compares axis by axis, so a failure names the coordinate; the tolerance absorbs the rounding of
// rotated positions.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// Tests add sections under the level with Chunk, then call Bender, whose wake-up runs the whole
// layout, and finally read section positions, placed pieces and spline points. Sections must
// therefore exist before Bender is called.
class BaseLevelBenderTest : public ::testing::Test {
 protected:
  BaseLevelBenderTest() {
    engine::Log::SetConsoleEnabled(false);
    engine = std::make_unique<engine::Engine>();
    auto generator = std::make_unique<QueuedRandom>();
    // The raw pointer is taken before ownership moves to the services, so tests can still fill the
    // queue.
    random = generator.get();
    engine::Services::Current().SetGenerator(std::move(generator));
    data = engine::Object::Create<GameData>("GameData");
    data->canBendLevel = engine::Object::Create<VeskBool>();
    // Bending needs this variable as well as the bender's own bend flag; either one being false
    // gives a straight track.
    data->canBendLevel->value(true);
    data->groundLayerMask = engine::Object::Create<VeskLayerMask>();
    data->groundLayerMask->value(LayerMask{1u << kGroundLayer});

    holder = GameObject::Create("Templates");
    // Keeps the templates themselves inactive, apart from the level that receives the pieces.
    holder->SetActive(false);
    straight = Template("Straight");
    // The block reaches from z = 0 to z = 1, so the piece starts at its own origin and is one unit
    // deep before any stretching.
    Block(straight, {0, 0, 0.5f}, {4, 0.2f, 1});
    left = Template("Left");
    left->GetTransform().SetLocalScale({10, 1, 10});
    right = Template("Right");
    right->GetTransform().SetLocalScale({10, 1, 10});
    finish = Template("Finish");
    // Twice as wide as deep on purpose: half the depth is 2 and half the width 4, so a finish
    // point measured along the wrong axis shows up.
    Block(finish, {0, 0, 2}, {8, 0.2f, 4});
    level = GameObject::Create("Level");
  }
  ~BaseLevelBenderTest() override {
    // The engine goes down while the console is still off, so messages from its shutdown stay out
    // of the test output.
    engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }

  GameObject* Template(const std::string& name) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform().SetParent(&holder->GetTransform(), false);
    return object;
  }

  // A box renderer of `size` at `local` under `parent`, on the ground layer.
  static GameObject* Block(GameObject* parent, const Vector3& local, const Vector3& size, int layer = kGroundLayer) {
    GameObject* block = GameObject::Create("Block");
    block->GetTransform().SetParent(&parent->GetTransform(), false);
    block->GetTransform().SetLocalPosition(local);
    block->SetLayer(layer);
    block->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::ProceduralMesh::Box(size));
    block->AddComponent<engine::MeshRenderer>();
    return block;
  }

  // A section of `depth` whose ground starts at its origin, with its
  // bounds stored as the editor would have left them.
  BaseLevelChunk* Chunk(float depth) {
    GameObject* object = GameObject::Create("Chunk " + std::to_string(sections.size() + 1));
    object->GetTransform().SetParent(&level->GetTransform(), false);
    // Centred at half the depth, the ground covers z = 0 to z = depth. The second block is off the
    // ground layer and rises from 0.5 to 3.5, above the ground's top at 0.5.
    Block(object, {0, 0, depth / 2}, {4, 1, depth});
    Block(object, {0, 2, depth / 2}, {1, 3, 1}, 0);
    auto* chunk = object->AddComponent<BaseLevelChunk>();
    // Has to follow the blocks, since the stored bounds are taken from what the section contains
    // at this moment.
    chunk->Init();
    sections.push_back(chunk);
    return chunk;
  }

  // The bender with its level spline on a child, woken last.
  BaseLevelBender& Bender(bool bend, float turnSpace, bool withFinish = true, int splineChildren = 0) {
    GameObject* object = GameObject::Create("Bender");
    // Inactive while it is being set up, so the bender wakes with its fields assigned and its
    // spline in place; activating it at the end starts the layout.
    object->SetActive(false);
    GameObject* path = GameObject::Create("Path");
    path->GetTransform().SetParent(&object->GetTransform(), false);
    for (int i = 0; i < splineChildren; ++i) {
      GameObject::Create("Authored")->GetTransform().SetParent(&path->GetTransform(), false);
    }
    spline = path->AddComponent<Spline>();
    auto* bender = object->AddComponent<BaseLevelBender>();
    bender->bend = bend;
    bender->turnSpace = turnSpace;
    bender->groundStraight = straight;
    bender->groundLeft = left;
    bender->groundRight = right;
    if (withFinish) bender->finishLine = finish;
    object->SetActive(true);
    return *bender;
  }

  // World positions of the spline's children in sibling order; `from` skips children that were
  // there before the layout ran.
  std::vector<Vector3> Points(std::size_t from = 0) const {
    std::vector<Vector3> points;
    const engine::Transform& path = spline->GetTransform();
    for (std::size_t i = from; i < path.ChildCount(); ++i) points.push_back(path.GetChild(i)->Position());
    return points;
  }
  // Counts direct children of the level by exact name, which works because placed pieces carry the
  // name of their template.
  std::size_t PiecesNamed(const std::string& name) const {
    std::size_t count = 0;
    for (engine::Transform* child : level->GetTransform().Children()) count += child->GetGameObject().Name() == name;
    return count;
  }

  std::unique_ptr<engine::Engine> engine;
  QueuedRandom* random = nullptr;
  GameData* data = nullptr;
  GameObject* holder = nullptr;
  GameObject* straight = nullptr;
  GameObject* left = nullptr;
  GameObject* right = nullptr;
  GameObject* finish = nullptr;
  GameObject* level = nullptr;
  // Kept in order of creation, which can differ from the sibling order the layout follows. The
  // pointers are not owned, so tests that destroy sections clear the list.
  std::vector<BaseLevelChunk*> sections;
  Spline* spline = nullptr;
};

// The first section ends at z = 10, where the turn begins. The second starts at the arc's exit
// facing sideways, so its 10 units of depth run along x and its far edge lies at 16.36625 to the
// left or right.
TEST_F(BaseLevelBenderTest, QuarterTurnsPlaceTheNextSectionOnTheArcsExit) {
  struct Case {
    float draw;
    float side;  // -1 left, +1 right
  };
  for (const Case c : {Case{0.9f, -1}, Case{0.5f, 1}}) {
    SCOPED_TRACE(c.draw);
    random->floats = {c.draw};
    Chunk(10);
    BaseLevelChunk* second = Chunk(10);
    Bender(true, 0, false);
    const engine::Transform& placed = second->GetTransform();
    ExpectNear(placed.Position(), {c.side * kR, 0, 10 + kR});
    ExpectNear(placed.Forward(), {c.side, 0, 0});
    EXPECT_EQ(PiecesNamed(c.side < 0 ? "Left" : "Right"), 1u);
    // Turn start, section start, last section's far edge.
    const std::vector<Vector3> points = Points();
    ASSERT_EQ(points.size(), 3u);
    ExpectNear(points[0], {0, 0, 10});
    ExpectNear(points[1], {c.side * kR, 0, 10 + kR});
    ExpectNear(points[2], {c.side * (kR + 10), 0, 10 + kR});
    EXPECT_EQ(spline->GetTransform().GetChild(2)->GetGameObject().Name(), "Point 3");
    EXPECT_EQ(data->gameInstance->levelSpline.Get(), spline);
    ASSERT_NE(spline->GetPoints(), nullptr);  // rebuilt from the new points
    ExpectNear(spline->GetPoints()->back().position, points[2]);
    // Iterates over a copy, because destroying a child changes the list it is taken from. The
    // level has to be empty before the next case lays out its own sections.
    for (engine::Transform* child : std::vector<engine::Transform*>(level->GetTransform().Children())) {
      engine::Object::DestroyImmediate(&child->GetGameObject());
    }
    // The spline sits on a child of the bender's object, so destroying the parent removes both.
    engine::Object::DestroyImmediate(&spline->GetTransform().Parent()->GetGameObject());
    sections.clear();
  }
}

TEST_F(BaseLevelBenderTest, NeverThreeTurnsTheSameWayAndOnePointPerStep) {
  // Seven sections have six joins. The queue is empty, so every draw asks for a left turn, and the
  // third in a row is turned right instead, which starts the count again.
  for (int i = 0; i < 7; ++i) Chunk(10);
  BaseLevelBender& bender = Bender(true, 0, true);
  std::string turns;
  for (const auto& turn : bender.Turns()) turns += turn.Get() == left ? "L" : "R";
  EXPECT_EQ(turns, "LLRLLR");
  EXPECT_EQ(PiecesNamed("Left") + PiecesNamed("Right"), 6u);
  // 6 turn starts, 6 section starts, the last far edge, the finish point.
  EXPECT_EQ(Points().size(), 14u);
}

TEST_F(BaseLevelBenderTest, SpacersFollowTurnsWhenTurnSpaceIsSet) {
  random->floats = {0.9f};
  Chunk(10);
  BaseLevelChunk* second = Chunk(10);
  Bender(true, 3, false);
  ASSERT_EQ(PiecesNamed("Straight"), 1u);
  // The spacer runs 3 units on along -x from the arc's exit.
  ExpectNear(second->GetTransform().Position(), {-kR - 3, 0, 10 + kR});
  const std::vector<Vector3> points = Points();
  // The spacer adds one point: turn start at z = 10, arc exit, section start 3 units further on,
  // and the section's far edge.
  ASSERT_EQ(points.size(), 4u);
  ExpectNear(points[1], {-kR, 0, 10 + kR});
  ExpectNear(points[2], {-kR - 3, 0, 10 + kR});
}

TEST_F(BaseLevelBenderTest, JoiningPlacesSectionsInALineWithStretchedStraights) {
  struct Case {
    bool bend;
    bool canBend;
    float space;
  };
  // The two cases switch bending off in different ways, once on the bender and once in the game
  // data, and also cover joins without and with a gap.
  for (const Case c : {Case{false, true, 0}, Case{true, false, 2}}) {
    SCOPED_TRACE(c.space);
    data->canBendLevel->value(c.canBend);
    Chunk(10);
    BaseLevelChunk* second = Chunk(10);
    BaseLevelChunk* third = Chunk(5);
    Bender(c.bend, c.space, false);
    // One straight per join, placed even when the space is zero.
    EXPECT_EQ(PiecesNamed("Straight"), 2u);
    EXPECT_EQ(PiecesNamed("Left") + PiecesNamed("Right"), 0u);
    ExpectNear(second->GetTransform().Position(), {0, 0, 10 + c.space});
    ExpectNear(third->GetTransform().Position(), {0, 0, 20 + 2 * c.space});
    const std::vector<Vector3> points = Points();
    // A straight track gets one point at each section's far edge and none at section starts. With
    // a space of 2 the sections start at z = 0, 12 and 24, and the points lie at 10, 22 and 29.
    ASSERT_EQ(points.size(), 3u);
    ExpectNear(points[0], {0, 0, 10});
    ExpectNear(points[1], {0, 0, 20 + c.space});
    ExpectNear(points[2], {0, 0, 25 + 2 * c.space});
    for (engine::Transform* child : std::vector<engine::Transform*>(level->GetTransform().Children())) {
      engine::Object::DestroyImmediate(&child->GetGameObject());
    }
    engine::Object::DestroyImmediate(&spline->GetTransform().Parent()->GetGameObject());
    sections.clear();
  }
}

TEST_F(BaseLevelBenderTest, OneSectionGetsItsFarEdgeAndTheFinishPoint) {
  BaseLevelChunk* only = Chunk(10);
  // Moved away from the origin to show that the layout puts the first section back there.
  only->GetTransform().SetPosition({7, 0, 7});
  // Two authored spline children stay in front, so the new points begin at index 2.
  Bender(true, 0, true, 2);
  ExpectNear(only->GetTransform().Position(), {0, 0, 0});
  EXPECT_EQ(PiecesNamed("Finish"), 1u);
  const std::vector<Vector3> points = Points(2);
  ASSERT_EQ(points.size(), 2u);
  ExpectNear(points[0], {0, 0, 10});
  ExpectNear(points[1], {0, 0, 12});  // half the finish piece's depth of 4
  // Numbered on from the spline's authored children.
  EXPECT_EQ(spline->GetTransform().GetChild(2)->GetGameObject().Name(), "Point 3");
  EXPECT_EQ(spline->GetTransform().GetChild(3)->GetGameObject().Name(), "Point 4");
}

TEST_F(BaseLevelBenderTest, FinishPointAfterATurnIsMeasuredAlongThePiece) {
  random->floats = {0.9f};
  Chunk(10);
  Chunk(10);
  Bender(true, 0, true);
  const std::vector<Vector3> points = Points();
  // Turn start, section start, far edge and finish point; subtracting the third from the fourth
  // leaves only the finish piece's share.
  ASSERT_EQ(points.size(), 4u);
  // The finish piece faces -x: half its depth (2), not half its width (4).
  ExpectNear(points[3] - points[2], {-2, 0, 0});
}

TEST_F(BaseLevelBenderTest, SectionsAreCentredOnTheirStoredBoundsAndTakenInSiblingOrder) {
  BaseLevelChunk* late = Chunk(6);
  BaseLevelChunk* early = Chunk(10);
  // The section created second becomes the first sibling, so creation order and layout order
  // disagree.
  early->GetTransform().SetSiblingIndex(0);
  // Content off-centre: 3 to the right and starting 5 deep.
  engine::Transform& content = *late->GetTransform().GetChild(0);
  // Moves the ground's centre from z = 3 to z = 8 and to x = 3, so it covers z = 5 to 11 and x = 1
  // to 5.
  content.SetLocalPosition(content.LocalPosition() + Vector3(3, 0, 5));
  late->GetTransform().GetChild(1)->SetLocalPosition({3, 2, 8});
  // The stored bounds still describe the old place of the content and must be taken again.
  late->Init();
  data->canBendLevel->value(false);
  Bender(true, 0, false);
  ExpectNear(early->GetTransform().Position(), {0, 0, 0});
  ExpectNear(late->GetTransform().Position(), {0, 0, 10});
  // The ground now starts at the section's origin, centred across it.
  ExpectNear(content.Position(), {0, 0, 13});
  // Recomputed before the move: near edge at the origin, as tall as the element.
  const engine::Bounds box = late->bounds;
  EXPECT_NEAR(box.center.x, 0, 1e-3f);
  EXPECT_NEAR(box.min().z, 0, 1e-3f);
  // The taller block is centred at 2 and 3 high, so the top is 2 + 3 / 2 = 3.5, above the ground's
  // 0.5.
  EXPECT_NEAR(box.max().y, 3.5f, 1e-3f);
}

TEST_F(BaseLevelBenderTest, WithoutSectionsOrSplineNothingBreaks) {
  // With no sections the finish line is left out too, although its template is set.
  Bender(true, 0, true);
  EXPECT_TRUE(Points().empty());
  EXPECT_EQ(PiecesNamed("Finish"), 0u);

  // No level spline: the layout still runs.
  engine::Object::DestroyImmediate(&spline->GetTransform().Parent()->GetGameObject());
  BaseLevelChunk* first = Chunk(10);
  BaseLevelChunk* second = Chunk(10);
  // Displaced so that the layout has something to correct, and the bender below is given neither a
  // spline nor turn or finish templates.
  first->GetTransform().SetPosition({1, 0, 1});
  GameObject* object = GameObject::Create("Bare bender");
  object->SetActive(false);
  auto* bender = object->AddComponent<BaseLevelBender>();
  bender->bend = false;
  bender->groundStraight = straight;
  object->SetActive(true);
  EXPECT_EQ(data->gameInstance->levelSpline.Get(), nullptr);
  ExpectNear(second->GetTransform().Position(), {0, 0, 10});
}

}  // namespace
}  // namespace vesk
