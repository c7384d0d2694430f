#pragma once
// Lays the children in cells of `cellSize`, `spacing` apart, from
// `startCorner`, filling `startAxis` first. With a Flexible constraint as
// many cells fit per row (or column) as the group's inner size allows; a
// fixed constraint sets `constraintCount` columns or rows. The block of used
// cells is aligned by `childAlignment`. Children get the cell size.

#include "engine/math/Vector2.h"
#include "engine/ui/GridAxis.h"
#include "engine/ui/GridConstraint.h"
#include "engine/ui/GridCorner.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
 public:
  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing;
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  // At least 1.
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCells(0); }
  void SetLayoutVertical() override { SetCells(1); }

  static void DeclareFields(FieldListBuilder& f);

 private:
  // Cells per row when the constraint does not fix it.
  int FlexibleColumns() const;
  void SetCells(int axis);
};

}  // namespace engine
