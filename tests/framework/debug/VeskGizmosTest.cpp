/*
 * Records arrow gizmos and rect outlines, then drains the debug-draw queues and compares the lines
 * and wire cubes with expected positions and colours. An arrow is expected as one shaft line
 * followed by two barb lines per head. Taking a queue also empties it, so each check sees just
 * what was drawn since the previous take.
 */
#include "framework/debug/VeskGizmos.h"

#include <gtest/gtest.h>

#include <vector>

#include "DebugLinesFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "framework/debug/DebugDraw.h"
#include "framework/VeskUtilities.h"
#include "framework/debug/DrawRectBounds.h"

namespace vesk::testing {
namespace {

using engine::Color;
using engine::Vector3;

class VeskGizmosTest : public DebugLinesFixture {
 protected:
  // The head points (starts of the barb rays) after the shaft.
  static std::vector<Vector3> HeadPoints(const std::vector<DebugDraw::Line>& lines) {
    std::vector<Vector3> points;
    for (std::size_t i = 1; i + 1 < lines.size(); i += 2) {
      EXPECT_EQ(lines[i].start, lines[i + 1].start);
      points.push_back(lines[i].start);
    }
    return points;
  }
};

TEST_F(VeskGizmosTest, SpacedHeadsFollowTheUnit) {
  struct Case {
    Vector3 direction;
    int unit;
    std::vector<float> headsAtX;
  };
  // Heads sit on multiples of the unit strictly inside the shaft: length 10 with unit 2 gives 2,
  // 4, 6 and 8, but none at the tip. Unit 0 gives one head at the middle of length 10 and none at
  // length 1.5.
  const Case cases[] = {
      {{10, 0, 0}, 0, {5}},
      {{3, 0, 0}, 1, {1, 2}},
      {{1.5f, 0, 0}, 0, {}},
      {{10, 0, 0}, 2, {2, 4, 6, 8}},
      {{1, 0, 0}, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction.x * 100 + c.unit);
    VeskGizmos::DrawArrowGizmos({0, 0, 0}, c.direction, 0.3f, 20.0f, c.unit);
    const std::vector<DebugDraw::Line> lines = DebugDraw::TakeGizmos();
    ASSERT_EQ(lines.size(), 1 + 2 * c.headsAtX.size());
    ExpectNear(lines[0].end, c.direction);
    const std::vector<Vector3> heads = HeadPoints(lines);
    for (std::size_t i = 0; i < heads.size(); ++i) ExpectNear(heads[i], {c.headsAtX[i], 0, 0});
  }
}

TEST_F(VeskGizmosTest, PositionedHeadAndColouredArrow) {
  DebugDraw::SetGizmoColor(Color::blue);
  // The float last argument selects the overload that takes a position along the shaft, where the
  // int above selects the spacing. On length 4, 0.5 puts the head at x = 2 and 1.0 puts it at the
  // tip.
  VeskGizmos::DrawArrowGizmos({0, 0, 0}, {4, 0, 0}, 0.3f, 20.0f, 0.5f);
  VeskGizmos::DrawArrowGizmos({0, 0, 0}, {4, 0, 0}, 0.3f, 20.0f, 1.0f);
  std::vector<DebugDraw::Line> lines = DebugDraw::TakeGizmos();
  ASSERT_EQ(lines.size(), 6u);
  ExpectNear(lines[0].end, {4, 0, 0});
  ExpectNear(lines[1].start, {2, 0, 0});
  ExpectNear(lines[3].end, {4, 0, 0});
  ExpectNear(lines[4].start, {4, 0, 0});
  for (const auto& line : lines) EXPECT_EQ(line.color, Color::blue);

  VeskGizmos::DrawArrowGizmos({0, 0, 0}, {0, 0, 1}, Color::green, 0.3f, 20.0f);
  lines = DebugDraw::TakeGizmos();
  ASSERT_EQ(lines.size(), 3u);
  ExpectNear(lines[1].start, {0, 0, 1});
  // The coloured overload leaves its colour set as the current gizmo colour, replacing the blue
  // set earlier.
  EXPECT_EQ(DebugDraw::GizmoColor(), Color::green);
  for (const auto& line : lines) EXPECT_EQ(line.color, Color::green);
  EXPECT_TRUE(DebugDraw::TakeLines().empty());
}

TEST_F(VeskGizmosTest, RectBoundsNeedARectTransform) {
  engine::Log::SetConsoleEnabled(false);
  auto context = std::make_unique<engine::Engine>();
  engine::GameObject* plain = engine::GameObject::Create("plain");
  // The gizmo callback is called directly, so no frame has to run. Without a RectTransform it must
  // queue nothing.
  plain->AddComponent<DrawRectBounds>()->OnDrawGizmos();
  EXPECT_TRUE(DebugDraw::TakeWireCubes().empty());

  engine::GameObject* panel = engine::GameObject::Create("panel");
  auto* rect = panel->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({100, 50});
  auto* outline = panel->AddComponent<DrawRectBounds>();
  outline->color = Color::green;
  outline->OnDrawGizmos();
  const std::vector<DebugDraw::WireCube> cubes = DebugDraw::TakeWireCubes();
  ASSERT_EQ(cubes.size(), 1u);
  EXPECT_EQ(cubes[0].color, Color::green);
  const engine::Bounds bounds = VeskUtilities::CalculateRectBounds(rect, true);
  ExpectNear(cubes[0].center, bounds.center);
  ExpectNear(cubes[0].size, bounds.size());
  context.reset();
  engine::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace vesk::testing
