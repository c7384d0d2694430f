/*
 * Forwards each layout pass to the shared base code, with axis 0 for width and 1 for height; the
 * constant true selects the vertical arrangement on both axes.
 */
#pragma once
// Lays the children top to bottom in one column (see HorizontalOrVerticalLayoutGroup).

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override {
    // The LayoutGroup step comes before the measuring, and the vertical pass does not repeat it.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }

  static void DeclareFields(FieldListBuilder& f) { HorizontalOrVerticalLayoutGroup::DeclareFields(f); }
};

}  // namespace engine
