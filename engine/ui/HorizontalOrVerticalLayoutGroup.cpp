/*
 * Measures and places children in a single row or column. CalcAlongAxis stores the group's
 * minimum, preferred and flexible totals for an axis, and SetChildrenAlongAxis reads them back to
 * share out the real size, so the calculation must run first for that axis. Both take each child's
 * figures from ChildSizes with the same flags, which keeps the totals and the shares consistent.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::DeclareFields(FieldListBuilder& f) {
  LayoutGroup::DeclareFields(f);
  f.Add("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
  f.Add("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
  f.Add("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
  f.Add("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
  f.Add("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                 bool forceExpand, float& min, float& preferred,
                                                 float& flexible) const {
  // A child whose size is not controlled counts with its own size delta as both minimum and
  // preferred, so it neither shrinks nor grows.
  if (!controlSize) {
    min = child.SizeDelta()[axis];
    preferred = min;
    flexible = 0.0f;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Forced expansion gives a child at least one share of spare room, and a larger flexible value
  // is kept.
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float combinedPadding = axis == 0 ? padding.Horizontal() : padding.Vertical();
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding;
  float totalPreferred = combinedPadding;
  float totalFlexible = 0.0f;
  // True on the axis across the stack. For a row (isVertical false), axis 0 gives false and the
  // children add up; axis 1 gives true and the largest child decides.
  const bool alongOtherAxis = isVertical != (axis == 1);
  const auto& children = RectChildren();
  for (const RectTransform* child : children) {
    float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
    ChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  if (!alongOtherAxis && !children.empty()) {
    // The loop added a spacing for every child, but there is one gap fewer: three children of 50
    // with spacing 10 total 180, less 10 is 170.
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  // Keeps preferred from falling below minimum, so the interpolation range used in placement can't
  // be negative.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const float size = RectSize(axis);
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float alignment = AlignmentOnAxis(axis);
  const float combinedPadding = axis == 0 ? padding.Horizontal() : padding.Vertical();
  const bool alongOtherAxis = isVertical != (axis == 1);
  const auto& children = RectChildren();
  if (alongOtherAxis) {
    const float innerSize = size - combinedPadding;
    for (RectTransform* child : children) {
      float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
      ChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
      // A flexible child may fill the inner size, others stop at preferred, and none goes below
      // its minimum. With inner size 100, minimum 20 and preferred 60, the result is 60, or 100 if
      // flexible. The inner max keeps the clamp's bounds in order.
      const float required = std::clamp(innerSize, min, std::max(min, flexible > 0.0f ? size : preferred));
      const float start = StartOffset(axis, required);
      if (controlSize) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        const float offsetInCell = (required - child->SizeDelta()[axis]) * alignment;
        SetChildAlongAxis(*child, axis, start + offsetInCell);
      }
    }
    return;
  }
  float position = axis == 0 ? padding.left : padding.top;
  float flexibleMultiplier = 0.0f;
  const float surplus = size - PreferredSize(axis);
  if (surplus > 0.0f) {
    // With nothing flexible to take the surplus, the whole block is aligned instead. StartOffset
    // is given the size without padding, which PreferredSize includes.
    if (FlexibleSize(axis) == 0.0f) position = StartOffset(axis, PreferredSize(axis) - combinedPadding);
    else if (FlexibleSize(axis) > 0.0f) flexibleMultiplier = surplus / FlexibleSize(axis);
  }
  float minMaxLerp = 0.0f;
  // Equal sizes would divide by zero, so the factor then stays 0 and each child starts from its
  // minimum.
  if (MinSize(axis) != PreferredSize(axis)) {
    // How far the group is from minimum to preferred size. With 100 and 200, a size of 150 gives
    // 0.5, so a child with minimum 40 and preferred 80 gets 60.
    minMaxLerp = std::clamp((size - MinSize(axis)) / (PreferredSize(axis) - MinSize(axis)), 0.0f, 1.0f);
  }
  for (RectTransform* child : children) {
    float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
    ChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    const float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(*child, axis, position, childSize);
    } else {
      // The child keeps its own size and is aligned inside its share: a child of 60 in a share of
      // 100 at alignment 0.5 moves by 20.
      const float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignment;
      SetChildAlongAxis(*child, axis, position + offsetInCell);
    }
    // Advances by the share, not the child's own size, so an uncontrolled child still takes up its
    // full slot.
    position += childSize + spacing;
  }
}

}  // namespace engine
