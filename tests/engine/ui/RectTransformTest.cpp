/*
 * Checks how anchors, pivot, anchored position and size delta combine into a rectangle's offsets,
 * size and world corners. The tests build rectangles with the fixture's MakeRect, change some of
 * those inputs and compare with positions worked out from the canvas centre, which is pixel (500,
 * 1000) on the fixture's screen. Changes to anchors, pivot and size are read back at once, while a
 * new canvas scale or screen size is read after Step.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

using RectTransformTest = testing::UiFixture;

// Compares per axis with a small tolerance, since offsets and anchored positions are derived from
// each other in float arithmetic and may be off in the last digits.
void ExpectNear(const Vector2& actual, const Vector2& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

struct OffsetCase {
  Vector2 pivot;
  Vector2 anchorMin;
  Vector2 anchorMax;
};

TEST_F(RectTransformTest, OffsetsStayCoupledToAnchoredPositionAndSize) {
  // A centred point anchor, an upper left point anchor, and a fully stretched rectangle with an
  // off-centre pivot, so that a formula that holds only for pivot 0.5 or for a point anchor fails.
  const OffsetCase cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
      {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}},
      {{0.25f, 0.75f}, {0.0f, 0.0f}, {1.0f, 1.0f}},
  };
  for (const OffsetCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.pivot.x) + "," + ::testing::PrintToString(c.pivot.y));
    RectTransform* rect = MakeRect("r", {0, 0}, {200, 100});
    rect->SetAnchors(c.anchorMin, c.anchorMax);
    rect->SetPivot(c.pivot);
    // Size and position are set last, so whatever the anchor and pivot setters leave behind has no
    // part in the expected values.
    rect->SetSizeDelta({200, 100});
    rect->SetAnchoredPosition({30, -40});
    // The pivot splits the size around the anchored position. For pivot (0.25, 0.75) the lower
    // offset is (30 - 50, -40 - 75) = (-20, -115) and the upper one (30 + 150, -40 + 25) = (180,
    // -15).
    ExpectNear(rect->OffsetMin(), Vector2{30, -40} - Vector2{200, 100} * c.pivot);
    ExpectNear(rect->OffsetMax(), Vector2{30, -40} + Vector2{200, 100} * (Vector2::one - c.pivot));

    const Vector2 max = rect->OffsetMax();
    // Setting one offset must hold the opposite corner still, so size and anchored position both
    // have to change.
    rect->SetOffsetMin({-50, -60});
    ExpectNear(rect->OffsetMin(), {-50, -60});
    ExpectNear(rect->OffsetMax(), max);

    const Vector2 min = rect->OffsetMin();
    rect->SetOffsetMax({70, 20});
    ExpectNear(rect->OffsetMax(), {70, 20});
    ExpectNear(rect->OffsetMin(), min);
    // The size delta is the difference of the offsets: (70, 20) - (-50, -60) = (120, 80).
    ExpectNear(rect->SizeDelta(), Vector2{70, 20} - min);

    // Moving the anchored position shifts both offsets by the same amount and leaves the size
    // alone.
    rect->SetAnchoredPosition(rect->AnchoredPosition() + Vector2{5, 7});
    ExpectNear(rect->OffsetMin(), min + Vector2{5, 7});
    ExpectNear(rect->OffsetMax(), Vector2{75, 27});
  }
}

TEST_F(RectTransformTest, WorldCornersAreScreenPixelsOnAnOverlayCanvas) {
  RectTransform* rect = MakeRect("r", {50, 0}, {200, 100});
  const auto corners = rect->WorldCorners();
  // The corners run lower left, upper left, upper right, lower right. The centre is at (550, 1000)
  // and the half size is (100, 50).
  EXPECT_EQ(corners[0], (Vector3{450, 950, 0}));
  EXPECT_EQ(corners[1], (Vector3{450, 1050, 0}));
  EXPECT_EQ(corners[2], (Vector3{650, 1050, 0}));
  EXPECT_EQ(corners[3], (Vector3{650, 950, 0}));
  EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(*rect, {450, 950}));  // edges count
  EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(*rect, {449, 950}));

  // A stretched child follows the canvas; at scale 2 canvas units are two pixels.
  canvas->scaleFactor = 2.0f;
  Step();
  const Rect canvasRect = CanvasRect().GetRect();
  EXPECT_EQ(canvasRect.size(), (Vector2{500, 1000}));
  Vector2 local;
  ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(CanvasRect(), {1000, 2000}, local));
  // Local points are measured from the canvas centre in canvas units, so the screen's upper right
  // corner is half of 500 x 1000.
  ExpectNear(local, {250, 500});
  // Offset and size both double in pixels: the centre is at 500 + 50 * 2 = 600, and the lower left
  // corner lies 200 left of it and 100 below.
  EXPECT_EQ(rect->WorldCorners()[0], (Vector3{400, 900, 0}));

  // The canvas follows the screen at the next frame.
  engine::Screen::SetResolution(800, 600);
  Step();
  EXPECT_EQ(CanvasRect().GetRect().size(), (Vector2{400, 300}));
  EXPECT_EQ(CanvasRect().WorldCorners()[2], (Vector3{800, 600, 0}));
}

TEST_F(RectTransformTest, StretchedRectFollowsItsParentAndChildrenKeepTheirAnchoredPositions) {
  RectTransform* panel = MakeRect("panel", {0, 0}, {400, 300});
  RectTransform* fill = MakeRect("fill", {0, 0}, {0, 0}, panel);
  fill->SetAnchors({0, 0}, {1, 1});
  // On stretched anchors the size delta is added to the parent's size, so -20 gives 400 - 20 = 380
  // by 300 - 20 = 280.
  fill->SetSizeDelta({-20, -20});
  RectTransform* corner = MakeRect("corner", {0, 0}, {10, 10}, fill);
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetAnchoredPosition({-5, -5});
  EXPECT_EQ(fill->GetRect().size(), (Vector2{380, 280}));

  panel->SetSizeDelta({600, 500});
  EXPECT_EQ(fill->GetRect().size(), (Vector2{580, 480}));
  ExpectNear(fill->AnchoredPosition(), {0, 0});
  ExpectNear(corner->AnchoredPosition(), {-5, -5});
  // From the canvas centre: half the fill's 580 x 480, then -5 for the anchored position and +5
  // for half the corner's own size.
  EXPECT_EQ(corner->WorldCorners()[2], (Vector3{500 + 290 - 5 + 5, 1000 + 240 - 5 + 5, 0}));

  // A new pivot keeps the anchored position, so the panel itself moves: its lower left corner now
  // sits where its centre was.
  panel->SetPivot({0, 0});
  ExpectNear(panel->AnchoredPosition(), {0, 0});
  EXPECT_EQ(panel->WorldCorners()[0], (Vector3{500, 1000, 0}));
  ExpectNear(corner->AnchoredPosition(), {-5, -5});
}

TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredOrTheWorldPlacementAsAsked) {
  RectTransform* left = MakeRect("left", {-250, 0}, {400, 400});
  RectTransform* right = MakeRect("right", {250, 0}, {400, 400});
  RectTransform* badge = MakeRect("badge", {0, 0}, {20, 20}, left);
  badge->SetAnchors({1, 1}, {1, 1});
  badge->SetAnchoredPosition({-10, -10});
  const Vector3 world = badge->GetTransform().Position();

  badge->GetTransform().SetParent(&right->GetTransform(), true);
  EXPECT_EQ(badge->GetTransform().Position(), world);
  // The upper right corners of the two panels lie 500 apart, so holding the world position turns
  // -10 into -510.
  ExpectNear(badge->AnchoredPosition(), {-10 - 500, -10});

  badge->GetTransform().SetParent(&left->GetTransform(), false);
  Step();
  // Without keeping the world position the numbers stay and the place changes: -510 now counts
  // from the left panel's corner, 500 further left.
  ExpectNear(badge->AnchoredPosition(), {-10 - 500, -10});
  EXPECT_EQ(badge->GetTransform().Position(), (world + Vector3{-500, 0, 0}));

  // A transform moved directly keeps its place.
  badge->GetTransform().SetPosition({100, 100, 0});
  Step();
  EXPECT_EQ(badge->GetTransform().Position(), (Vector3{100, 100, 0}));
}

TEST_F(RectTransformTest, InsetFromParentEdgeAnchorsToThatEdge) {
  RectTransform* panel = MakeRect("panel", {0, 0}, {400, 300});
  RectTransform* child = MakeRect("child", {0, 0}, {10, 10}, panel);
  // Each call settles one axis and leaves the other: Top gives y from 1150 - 20 = 1130 down to
  // 1080, Left gives x from 300 + 30 = 330 to 430.
  child->SetInsetAndSizeFromParentEdge(RectEdge::Top, 20, 50);
  child->SetInsetAndSizeFromParentEdge(RectEdge::Left, 30, 100);
  const auto corners = child->WorldCorners();
  // Panel spans x 300..700, y 850..1150.
  EXPECT_EQ(corners[1], (Vector3{330, 1130, 0}));
  EXPECT_EQ(corners[3], (Vector3{430, 1080, 0}));
  // Axis 0 is the width.
  child->SetSizeWithCurrentAnchors(0, 40);
  EXPECT_EQ(child->GetRect().width, 40.0f);
}

}  // namespace
}  // namespace engine
