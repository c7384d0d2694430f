#pragma once
// Lays the children in one row (horizontal) or column (vertical), `spacing`
// apart. Along the row, children shrink from their preferred toward their
// minimum sizes when space is short and share any surplus by their flexible
// sizes; across it, each takes the group's inner size within its minimum
// and (when not flexible) preferred size. With `childControl*` off a child
// keeps its own size on that axis and is only placed; `childForceExpand*`
// makes every child at least 1 flexible on that axis.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;

  static void DeclareFields(FieldListBuilder& f);

 protected:
  HorizontalOrVerticalLayoutGroup() = default;
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void ChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                  float& preferred, float& flexible) const;
};

}  // namespace engine
