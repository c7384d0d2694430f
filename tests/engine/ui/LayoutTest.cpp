// Layout groups, layout elements, size fitters and when layouts rebuild.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

// Builds small trees of rectangles under the fixture's canvas, puts a layout group or a size
// fitter on one of them, and compares the resulting edges and sizes with sums worked out by hand.
// Geometry is read back after one of two triggers: ForceRebuildLayoutImmediate, which lays out on
// the spot, or Step, which runs a frame and with it the pending rebuilds. The wrapping test needs
// neither, since it asks the label for its preferred size directly. Row supplies children with
// known heights, and Top turns world corners, whose y grows upwards, into a distance below the
// parent's top.
class LayoutTest : public testing::UiFixture {
 protected:
  // A child of `parent` with a layout element of these minimum and preferred heights.
  RectTransform* Row(RectTransform* parent, float minHeight, float preferredHeight = -1.0f) {
    // The 10 x 10 start differs from the heights the tests ask for, so a row the group had not
    // sized would show up. A preferred height of -1 asks for nothing, which leaves the minimum to
    // decide.
    RectTransform* row = MakeRect("row", {0, 0}, {10, 10}, parent);
    auto* element = row->GetGameObject().AddComponent<LayoutElement>();
    element->minHeight = minHeight;
    element->preferredHeight = preferredHeight;
    return row;
  }
  // Top edge of `rect`, measured down from the top of `parent`.
  static float Top(const RectTransform& rect, const RectTransform& parent) {
    // Corner 1 is the upper left one; the result is positive for a rectangle below the parent's
    // top edge.
    return parent.WorldCorners()[1].y - rect.WorldCorners()[1].y;
  }
};

TEST_F(LayoutTest, VerticalGroupStacksRowsWithSpacingAndPadding) {
  RectTransform* list = MakeRect("list", {0, 0}, {300, 400});
  auto* group = list->GetGameObject().AddComponent<VerticalLayoutGroup>();
  group->spacing = 10;
  group->padding = RectOffset{5, 5, 20, 0};
  // With height expansion off the rows stay 60 and 40 high, although the list has 400 - 130 = 270
  // to spare.
  group->childForceExpandHeight = false;
  RectTransform* a = Row(list, 60);
  RectTransform* b = Row(list, 40);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
  EXPECT_FLOAT_EQ(Top(*a, *list), 20.0f);
  // Top padding 20, the first row's 60 and the spacing of 10 make 90.
  EXPECT_FLOAT_EQ(Top(*b, *list), 90.0f);
  // The width is the list's 300 less 5 of padding on either side.
  EXPECT_EQ(a->GetRect().size(), (Vector2{290, 60}));
  EXPECT_EQ(b->GetRect().size(), (Vector2{290, 40}));
  EXPECT_FLOAT_EQ(LayoutUtility::GetMinSize(*list, 1), 20 + 60 + 10 + 40);
}

TEST_F(LayoutTest, HorizontalGroupSharesSurplusByFlexibleSize) {
  RectTransform* bar = MakeRect("bar", {0, 0}, {400, 50});
  auto* group = bar->GetGameObject().AddComponent<HorizontalLayoutGroup>();
  group->childForceExpandWidth = false;
  RectTransform* fixed = MakeRect("fixed", {0, 0}, {10, 10}, bar);
  fixed->GetGameObject().AddComponent<LayoutElement>()->preferredWidth = 100;
  RectTransform* stretch = MakeRect("stretch", {0, 0}, {10, 10}, bar);
  auto* element = stretch->GetGameObject().AddComponent<LayoutElement>();
  element->preferredWidth = 50;
  // The preferred widths take 100 + 50 = 150 of the bar's 400. The remaining 250 goes to the one
  // child with a flexible width, which ends at 50 + 250 = 300 while the other keeps its 100.
  element->flexibleWidth = 1;
  LayoutRebuilder::ForceRebuildLayoutImmediate(*bar);
  EXPECT_FLOAT_EQ(fixed->GetRect().width, 100.0f);
  EXPECT_FLOAT_EQ(stretch->GetRect().width, 300.0f);
  // The bar is 400 wide around x = 500, so its left edge is at 300, and the fixed child takes the
  // next 100.
  EXPECT_FLOAT_EQ(stretch->WorldCorners()[0].x, 300.0f + 100.0f);
}

TEST_F(LayoutTest, GridFillsRowsFromTheUpperLeft) {
  RectTransform* grid = MakeRect("grid", {0, 0}, {250, 250});
  auto* group = grid->GetGameObject().AddComponent<GridLayoutGroup>();
  group->cellSize = {100, 50};
  group->spacing = {10, 10};
  group->constraint = GridConstraint::FixedColumnCount;
  group->constraintCount = 2;
  RectTransform* cells[3];
  for (RectTransform*& cell : cells) cell = MakeRect("cell", {0, 0}, {1, 1}, grid);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
  const Vector3 origin = grid->WorldCorners()[1];  // upper left
  EXPECT_EQ(cells[0]->WorldCorners()[1], origin);
  // One column is a cell plus the spacing, 100 + 10. One row down is 50 + 10, negative because
  // world y grows upwards. With two columns the third cell opens the second row.
  EXPECT_EQ(cells[1]->WorldCorners()[1], (origin + Vector3{110, 0, 0}));
  EXPECT_EQ(cells[2]->WorldCorners()[1], (origin + Vector3{0, -60, 0}));
  EXPECT_EQ(cells[2]->GetRect().size(), (Vector2{100, 50}));
  // Two rows and the gap between them: 2 * 50 + 10 = 110, whatever the grid's own height of 250.
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(*grid, 1), 110.0f);
}

TEST_F(LayoutTest, MarkedLayoutsRebuildInTheNextLayoutPhase) {
  RectTransform* list = MakeRect("list", {0, 0}, {300, 400});
  auto* group = list->GetGameObject().AddComponent<VerticalLayoutGroup>();
  group->childForceExpandHeight = false;
  RectTransform* a = Row(list, 60);
  Step();
  EXPECT_FLOAT_EQ(Top(*a, *list), 0.0f);

  // A new first row moves the old one down once the frame's layout runs.
  RectTransform* first = Row(list, 30);
  first->GetTransform().SetAsFirstSibling();
  // The sibling order has changed already, but the positions still come from the last layout.
  EXPECT_FLOAT_EQ(Top(*a, *list), 0.0f);
  Step();
  EXPECT_FLOAT_EQ(Top(*a, *list), 30.0f);

  // Settings changes wait for a request.
  group->spacing = 5;
  Step();
  EXPECT_FLOAT_EQ(Top(*a, *list), 30.0f);
  group->SetDirty();
  Step();
  EXPECT_FLOAT_EQ(Top(*a, *list), 35.0f);

  // Deactivating a row takes it out of the layout at the next frame, and
  // activating it puts it back, also for a row with no layout component.
  first->GetGameObject().SetActive(false);
  Step();
  EXPECT_FLOAT_EQ(Top(*a, *list), 0.0f);
  RectTransform* spacer = MakeRect("spacer", {0, 0}, {10, 10}, list);
  spacer->GetTransform().SetAsFirstSibling();
  // The spacer has no layout element. With height control off it counts with its own rectangle
  // height, so the row below starts at 10 + 5 spacing = 15.
  group->childControlHeight = false;
  group->SetDirty();
  Step();
  EXPECT_FLOAT_EQ(Top(*a, *list), 15.0f);
  spacer->GetGameObject().SetActive(false);
  Step();
  EXPECT_FLOAT_EQ(Top(*a, *list), 0.0f);
  spacer->GetGameObject().SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(Top(*a, *list), 15.0f);
}

TEST_F(LayoutTest, SizeFitterFollowsTheLabelsText) {
  RectTransform* rect = MakeRect("label", {0, 0}, {10, 10});
  auto* label = rect->GetGameObject().AddComponent<TextLabel>();
  label->SetFontSize(20);
  // Without this the 10 wide starting rectangle could break the lines before the fitter widens it.
  label->SetWordWrapping(false);
  auto* fitter = rect->GetGameObject().AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = FitMode::PreferredSize;
  fitter->verticalFit = FitMode::PreferredSize;
  label->SetText("<b>Hello</b>\nWorld!");
  Step();
  // The tags take no room: the longer line, "World!", has 6 characters of 10, and two lines at 24
  // each give the height.
  EXPECT_EQ(rect->GetRect().size(), (Vector2{6 * 10, 2 * 24}));
}

TEST_F(LayoutTest, TextWrapsAtItsRectangleWidth) {
  RectTransform* rect = MakeRect("label", {0, 0}, {100, 10});
  auto* label = rect->GetGameObject().AddComponent<TextLabel>();
  label->SetFontSize(20);  // 10 per character: 10 characters per line
  label->SetText("abcdefghijklmnopqrstuvwxy\nz");
  // The preferred width ignores wrapping: the longest line, a to y, has 25 characters of 10.
  EXPECT_FLOAT_EQ(label->PreferredSize(0), 250.0f);
  // At 100 wide those 25 letters break into 10 + 10 + 5, and the explicit line break adds a fourth
  // line for the z.
  EXPECT_FLOAT_EQ(label->PreferredSize(1), 4 * 24.0f);
  label->richText = false;
  label->SetText("<i>");
  // With rich text off the tag is plain text, three characters of 10.
  EXPECT_FLOAT_EQ(label->PreferredSize(0), 30.0f);
  auto* font = Object::Create<FontAsset>("Wide");
  font->characterWidth = 1.0f;
  label->SetFont(font);
  // The character width is a fraction of the font size: 3 * 20 * 1.0 = 60, twice what the default
  // font gave.
  EXPECT_FLOAT_EQ(label->PreferredSize(0), 60.0f);
}

}  // namespace
}  // namespace engine
