/*
 * Shared arithmetic for layout groups. The horizontal input pass collects the participating
 * children, derived groups store their totals per axis for the parent's layout to read, and the
 * placement helpers turn alignment and padding into offsets from the left or top edge. The
 * horizontal input pass has to come first, since it alone refreshes the child list.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::DeclareFields(FieldListBuilder& f) {
  Behaviour::DeclareFields(f);
  f.Add("padding", &LayoutGroup::padding);
  f.Add("childAlignment", &LayoutGroup::childAlignment);
}

RectTransform* LayoutGroup::GetRectTransform() const { return GetGameObject().GetComponent<RectTransform>(); }

void LayoutGroup::SetDirty() {
  if (RectTransform* rect = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

// Rebuilds the list from scratch in child order; inactive and ignored children are left out. The
// pointers are raw, so the list must be refreshed after children are destroyed.
void LayoutGroup::CalculateLayoutInputHorizontal() {
  _rectChildren.clear();
  for (Transform* child : GetTransform().Children()) {
    GameObject& object = child->GetGameObject();
    if (!object.ActiveInHierarchy()) continue;
    auto* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr || LayoutUtility::IgnoresLayout(*rect)) continue;
    _rectChildren.push_back(rect);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  _totalMin[Axis(axis)] = totalMin;
  _totalPreferred[Axis(axis)] = totalPreferred;
  _totalFlexible[Axis(axis)] = totalFlexible;
}

// The anchor value is read as a cell of a three-column grid, row by row: value 5 is column 2, row
// 1, giving 1.0 across and 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
  const int anchor = static_cast<int>(childAlignment);
  return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

float LayoutGroup::RectSize(int axis) const {
  const RectTransform* rect = GetRectTransform();
  if (rect == nullptr) return 0.0f;
  const Rect area = rect->GetRect();
  return axis == 0 ? area.width : area.height;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.Horizontal() : padding.Vertical());
  // Width 300, padding 10 left and 20 right and a block of 170 leave 100; centred, the block
  // starts at 10 + 50 = 60. A negative surplus moves the start back instead, unless the alignment
  // is 0.
  const float surplus = RectSize(axis) - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
  const float length = size >= 0.0f ? size : child.SizeDelta()[axis];
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, position, length);
}

}  // namespace engine
