/*
 * Sizes and places children in a grid of equal cells. The two Calculate passes report how much
 * room the grid wants, and SetCells then places the children: its horizontal pass sets only
 * widths, and its vertical pass writes both axes. With a Flexible constraint the column count
 * comes from the group's current width, so that width must be settled before the vertical passes
 * run.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Division rounded up: 7 children in rows of 3 give (7 + 3 - 1) / 3 = 3 rows.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

}  // namespace

void GridLayoutGroup::DeclareFields(FieldListBuilder& f) {
  LayoutGroup::DeclareFields(f);
  f.Add("cellSize", &GridLayoutGroup::cellSize);
  f.Add("spacing", &GridLayoutGroup::spacing);
  f.Add("startCorner", &GridLayoutGroup::startCorner);
  f.Add("startAxis", &GridLayoutGroup::startAxis);
  f.Add("constraint", &GridLayoutGroup::constraint);
  f.Add("constraintCount", &GridLayoutGroup::constraintCount);
}

int GridLayoutGroup::FlexibleColumns() const {
  const float step = cellSize.x + spacing.x;
  if (step <= 0.0f) return INT_MAX;
  // One spacing is added because n cells have only n - 1 gaps; the small extra keeps rounding from
  // losing a cell that fits exactly. With an inner width of 320, cells of 100 and spacing of 10,
  // 330 / 110 gives 3 columns.
  const float room = RectSize(0) - padding.Horizontal() + spacing.x + 0.001f;
  return std::max(1, static_cast<int>(std::floor(room / step)));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(RectChildren().size());
  const int fixed = std::max(1, constraintCount);
  int minColumns = 1;
  int preferredColumns = 1;
  if (constraint == GridConstraint::FixedColumnCount) {
    minColumns = preferredColumns = fixed;
  } else if (constraint == GridConstraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(count, fixed);
  } else {
    // The preferred shape is close to a square: 10 children give a root of about 3.16, so 4
    // columns. The minimum stays at one column.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  }
  const float step = cellSize.x + spacing.x;
  // Each column counts one spacing and the last has none after it, so one is taken off: 3 columns
  // of 100 with spacing 10 need 330 - 10 = 320, plus padding.
  SetLayoutInputForAxis(padding.Horizontal() + step * static_cast<float>(minColumns) - spacing.x,
                        padding.Horizontal() + step * static_cast<float>(preferredColumns) - spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(RectChildren().size());
  const int fixed = std::max(1, constraintCount);
  int rows = 1;
  if (constraint == GridConstraint::FixedColumnCount) rows = CeilDiv(count, fixed);
  else if (constraint == GridConstraint::FixedRowCount) rows = fixed;
  else rows = CeilDiv(count, FlexibleColumns());
  const float height = padding.Vertical() + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
  // Minimum and preferred height are equal, as the row count is already decided at this point.
  SetLayoutInputForAxis(height, height, -1.0f, 1);
}

void GridLayoutGroup::SetCells(int axis) {
  const auto& children = RectChildren();
  if (axis == 0) {
    // Widths first; the positions follow once the heights are known too.
    for (RectTransform* child : children) SetChildAlongAxis(*child, 0, 0.0f, cellSize.x);
    return;
  }
  const int count = static_cast<int>(children.size());
  // Must come before the clamps below, whose upper bound is the child count: std::clamp is
  // undefined when that bound is under 1.
  if (count == 0) return;
  const int fixed = std::max(1, constraintCount);
  int columns = 1;
  int rows = 1;
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = fixed;
    rows = CeilDiv(count, columns);
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = fixed;
    columns = CeilDiv(count, rows);
  } else {
    columns = FlexibleColumns();
    const float stepY = cellSize.y + spacing.y;
    rows = stepY <= 0.0f ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor(
                                           (RectSize(1) - padding.Vertical() + spacing.y + 0.001f) / stepY)));
  }
  // Relies on the numeric values of GridCorner: odd ones are on the right, and 2 and above are at
  // the bottom. LowerLeft = 2 gives cornerX 0 and cornerY 1, so reordering the enum would move the
  // start corner.
  const int cornerX = static_cast<int>(startCorner) % 2;
  const int cornerY = static_cast<int>(startCorner) / 2;
  int perMainAxis = 1;
  int usedX = 1;
  int usedY = 1;
  if (startAxis == GridAxis::Horizontal) {
    perMainAxis = std::max(1, columns);
    usedX = std::clamp(columns, 1, count);
    // Counts only the rows the children occupy, so that alignment ignores empty ones: 5 children
    // in 3 columns with room for 4 rows use 2. The other branch does the same with the axes
    // swapped.
    usedY = std::clamp(rows, 1, CeilDiv(count, perMainAxis));
  } else {
    perMainAxis = std::max(1, rows);
    usedY = std::clamp(rows, 1, count);
    usedX = std::clamp(columns, 1, CeilDiv(count, perMainAxis));
  }
  const float requiredX = static_cast<float>(usedX) * cellSize.x + static_cast<float>(usedX - 1) * spacing.x;
  const float requiredY = static_cast<float>(usedY) * cellSize.y + static_cast<float>(usedY - 1) * spacing.y;
  const float startX = StartOffset(0, requiredX);
  const float startY = StartOffset(1, requiredY);
  for (int i = 0; i < count; ++i) {
    // The remainder steps along the start axis and the quotient along the other. With 3 per row,
    // child 4 lands at x = 1, y = 1.
    int x = startAxis == GridAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
    int y = startAxis == GridAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
    // Mirrors the index within the used cells, so with 3 used columns the first child goes to
    // column 2.
    if (cornerX == 1) x = usedX - 1 - x;
    if (cornerY == 1) y = usedY - 1 - y;
    RectTransform& child = *children[static_cast<std::size_t>(i)];
    // Replaces the zero x offset left by the horizontal pass.
    SetChildAlongAxis(child, 0, startX + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
    SetChildAlongAxis(child, 1, startY + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
  }
}

}  // namespace engine
