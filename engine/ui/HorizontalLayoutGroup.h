/*
 * Lays out a row by passing false for isVertical to the shared base, so widths add up along axis 0
 * while heights are settled child by child on axis 1.
 */
#pragma once
// Lays the children left to right in one row (see HorizontalOrVerticalLayoutGroup).

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  // Only this pass also runs LayoutGroup's own step, and it must stay ahead of the summing.
  void CalculateLayoutInputHorizontal() override {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }

  static void DeclareFields(FieldListBuilder& f) { HorizontalOrVerticalLayoutGroup::DeclareFields(f); }
};

}  // namespace engine
