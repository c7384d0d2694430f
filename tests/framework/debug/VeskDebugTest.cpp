/*
 * Checks the shapes drawn by VeskDebug by reading back the lines they leave in DebugDraw. A test
 * draws, takes the recorded lines, and compares their number, order and end points with corners
 * worked out by hand or from a Box. TakeLines also empties the recording, so a test can draw
 * several times and look at each result alone. The last test goes further and follows a ray into
 * the engine's frame, then overfills the recording.
 */
#include "framework/debug/VeskDebug.h"

#include <gtest/gtest.h>

#include <vector>

#include "DebugLinesFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/rendering/Graphics.h"
#include "framework/debug/DebugDraw.h"

namespace vesk::testing {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

class VeskDebugTest : public DebugLinesFixture {};

TEST_F(VeskDebugTest, BoxCornersArePointSymmetricAboutTheOrigin) {
  const Vector3 origin(10, 20, 30);
  // The second argument holds half extents, so the box is 2 by 4 by 6. The front face is the one
  // at negative z.
  VeskDebug::Box box(origin, {1, 2, 3});
  ExpectNear(box.frontTopLeft(), origin + Vector3(-1, 2, -3));
  ExpectNear(box.backTopLeft(), origin + Vector3(-1, 2, 3));
  ExpectNear(box.backBottomRight(), origin + Vector3(1, -2, 3));

  box.Rotate(Quaternion::Euler(30, 45, 60));
  // Each back corner is the negation of the front corner diagonally opposite. After a rotation
  // this must still hold, or the back face would no longer match the front.
  ExpectNear(box.localBackTopLeft(), -box.localFrontBottomRight);
  ExpectNear(box.localBackTopRight(), -box.localFrontBottomLeft);
  ExpectNear(box.localBackBottomLeft(), -box.localFrontTopRight);
  ExpectNear(box.localBackBottomRight(), -box.localFrontTopLeft);
  // The rotation turns the corners about the origin: distances stay.
  EXPECT_NEAR((box.frontTopLeft() - origin).magnitude(), Vector3(1, 2, 3).magnitude(), 1e-4f);
}

TEST_F(VeskDebugTest, DrawBoxDrawsTwelveEdgesInOrder) {
  const Color color(0.5f, 0.25f, 1, 1);
  VeskDebug::DrawBox(Vector3(0, 0, 0), Vector3(1, 1, 1), Quaternion::Euler(0, 90, 0), color);
  const std::vector<DebugDraw::Line> lines = DebugDraw::TakeLines();
  // Stops the test on a wrong count, because the loop below indexes all twelve lines.
  ASSERT_EQ(lines.size(), 12u);
  const VeskDebug::Box box({0, 0, 0}, {1, 1, 1}, Quaternion::Euler(0, 90, 0));
  // The order is four edges round the front, four round the back, then four joining front to back.
  const Vector3 expected[12][2] = {
      {box.frontTopLeft(), box.frontTopRight()},     {box.frontTopRight(), box.frontBottomRight()},
      {box.frontBottomRight(), box.frontBottomLeft()}, {box.frontBottomLeft(), box.frontTopLeft()},
      {box.backTopLeft(), box.backTopRight()},       {box.backTopRight(), box.backBottomRight()},
      {box.backBottomRight(), box.backBottomLeft()}, {box.backBottomLeft(), box.backTopLeft()},
      {box.frontTopLeft(), box.backTopLeft()},       {box.frontTopRight(), box.backTopRight()},
      {box.frontBottomRight(), box.backBottomRight()}, {box.frontBottomLeft(), box.backBottomLeft()},
  };
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    ExpectNear(lines[i].start, expected[i][0]);
    ExpectNear(lines[i].end, expected[i][1]);
    EXPECT_EQ(lines[i].color, color);
  }
  // Rotated by 90° about y the front face (-z) now faces -x.
  ExpectNear(box.frontTopLeft(), Vector3(-1, 1, 1));
}

TEST_F(VeskDebugTest, BoxCastJoinsTheCornersThenDrawsBothBoxes) {
  // The direction has length 5 but only its heading counts: the end box lies 2 along z, as the
  // distance says.
  VeskDebug::DrawBoxCast({0, 0, 0}, {1, 1, 1}, Quaternion::identity, {0, 0, 5}, 2, Color::red);
  const std::vector<DebugDraw::Line> lines = DebugDraw::TakeLines();
  // Eight joining lines, one for each corner, come first; the start box follows at index 8 and the
  // end box at 8 + 12 = 20.
  ASSERT_EQ(lines.size(), 8u + 24u);
  // First joining line: back bottom left of the start to the same of the end.
  ExpectNear(lines[0].start, {-1, -1, 1});
  ExpectNear(lines[0].end, {-1, -1, 3});
  ExpectNear(lines[8].start, {-1, 1, -1});   // start box, front top left
  ExpectNear(lines[20].start, {-1, 1, 1});   // end box, front top left

  // A cast of zero distance still draws all 32 lines: the joining lines shrink to points and the
  // two boxes coincide.
  VeskDebug::DrawBoxCast({0, 0, 0}, {1, 1, 1}, Quaternion::identity, {0, 0, 5}, 0, Color::red);
  const std::vector<DebugDraw::Line> still = DebugDraw::TakeLines();
  ASSERT_EQ(still.size(), 32u);
  for (int i = 0; i < 8; ++i) ExpectNear(still[i].start, still[i].end);
  for (int i = 0; i < 12; ++i) {
    ExpectNear(still[8 + i].start, still[20 + i].start);
    ExpectNear(still[8 + i].end, still[20 + i].end);
  }
}

TEST_F(VeskDebugTest, BoxOnHitSitsAlongTheNormalisedDirection) {
  // The direction is normalised before it is scaled: (1, 0, 0) plus 3 along y gives (1, 3, 0),
  // where the raw vector would give (1, 30, 0).
  ExpectNear(VeskDebug::CastCenterOnCollision({1, 0, 0}, {0, 10, 0}, 3), {1, 3, 0});
  VeskDebug::DrawBoxCastOnHit({1, 0, 0}, {1, 1, 1}, Quaternion::identity, {0, 10, 0}, 3, Color::red);
  const std::vector<DebugDraw::Line> lines = DebugDraw::TakeLines();
  ASSERT_EQ(lines.size(), 12u);
  // The front top left corner of the box centred on (1, 3, 0) is (1 - 1, 3 + 1, 0 - 1).
  ExpectNear(lines[0].start, {0, 4, -1});
}

TEST_F(VeskDebugTest, ReleaseBuildDrawsArrowsButNoBoxes) {
  // Needs no restoring at the end, since the fixture's constructor switches the debug build on
  // again for the next test.
  DebugDraw::SetDebugBuild(false);
  EXPECT_FALSE(VeskDebug::IsEnable());
  VeskDebug::DrawBox({0, 0, 0}, {1, 1, 1}, Quaternion::identity, Color::red);
  VeskDebug::DrawBox(VeskDebug::Box({0, 0, 0}, {1, 1, 1}), Color::red);
  VeskDebug::DrawBoxCast({0, 0, 0}, {1, 1, 1}, Quaternion::identity, {1, 0, 0}, 1, Color::red);
  VeskDebug::DrawBoxCastOnHit({0, 0, 0}, {1, 1, 1}, Quaternion::identity, {1, 0, 0}, 1, Color::red);
  EXPECT_TRUE(DebugDraw::TakeLines().empty());

  // Arrows do not depend on the debug build, so the shaft and both barbs are still recorded.
  VeskDebug::DrawArrow({0, 0, 0}, {0, 0, 2}, Color::green, 0.5f, 30);
  EXPECT_EQ(DebugDraw::TakeLines().size(), 3u);
}

TEST_F(VeskDebugTest, ArrowIsShaftThenTwoBarbsPointingBack) {
  VeskDebug::DrawArrow({1, 0, 0}, {0, 0, 2}, Color::green, 0.5f, 30);
  const std::vector<DebugDraw::Line> lines = DebugDraw::TakeLines();
  ASSERT_EQ(lines.size(), 3u);
  ExpectNear(lines[0].start, {1, 0, 0});
  ExpectNear(lines[0].end, {1, 0, 2});
  // The barbs are 0.5 long whatever the length of the shaft. At 30 degrees that gives s = 0.25
  // sideways and c = 0.433 backwards.
  const float s = 0.5f * std::sin(30 * 3.14159265f / 180);
  const float c = 0.5f * std::cos(30 * 3.14159265f / 180);
  // Y(210°) then Y(150°) applied to forward, for an arrow along +z.
  ExpectNear(lines[1].start, {1, 0, 2});
  ExpectNear(lines[1].end - lines[1].start, {-s, 0, -c});
  ExpectNear(lines[2].end - lines[2].start, {s, 0, -c});
  for (const auto& line : lines) EXPECT_EQ(line.color, Color::green);
}

// In a running game the rays reach the frame's drawing, and a game that
// draws every step with nobody taking the recording stays bounded.
TEST_F(VeskDebugTest, RaysReachTheFramesDrawingAndTheRecordingStaysBounded) {
  engine::Log::SetConsoleEnabled(false);
  engine::Engine context;
  DebugDraw::DrawRay({1, 2, 3}, {0, 1, 0}, Color::blue);
  context.StepFrame(1.0 / 60.0);
  const auto& shown = engine::Graphics::Current().LastFrameLines();
  ASSERT_EQ(shown.size(), 1u);
  // A ray takes a direction, not an end point, so the line ends at (1, 2, 3) + (0, 1, 0).
  EXPECT_EQ(shown[0].to, Vector3(1, 3, 3));
  // A ray lasts for one frame only; with nothing drawn since, the next frame must be empty.
  context.StepFrame(1.0 / 60.0);
  EXPECT_TRUE(engine::Graphics::Current().LastFrameLines().empty());

  // Discards the ray recorded above, so only the lines of the loop are counted.
  DebugDraw::TakeLines();
  for (std::size_t i = 0; i < 3 * DebugDraw::kMaxRecorded; ++i) {
    DebugDraw::DrawLine({0, 0, 0}, {static_cast<float>(i), 0, 0}, Color::red);
  }
  const std::vector<DebugDraw::Line> recorded = DebugDraw::TakeLines();
  EXPECT_LE(recorded.size(), DebugDraw::kMaxRecorded);
  // When the limit is reached the older lines give way: the last one recorded must be the last one
  // drawn, which its x value identifies.
  EXPECT_EQ(recorded.back().end.x, static_cast<float>(3 * DebugDraw::kMaxRecorded - 1));
  engine::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace vesk::testing
