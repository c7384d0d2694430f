#pragma once
// Base of the layout groups: places and sizes the active child rectangles of
// its object (those not ignoring layout) inside its rectangle less
// `padding`, aligned by `childAlignment`, and reports the size the children
// need to its own parent's layout. Children changes, enabling and disabling
// ask for a rebuild; after changing the settings, call SetDirty.
//
// Thread: main thread only.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldList.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Behaviour, public LayoutSource, public LayoutController {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  RectTransform* GetRectTransform() const;
  // The children this group lays out, as of the last horizontal input pass.
  const std::vector<RectTransform*>& RectChildren() const { return _rectChildren; }
  void SetDirty();

  void CalculateLayoutInputHorizontal() override;
  float MinSize(int axis) const override { return _totalMin[Axis(axis)]; }
  float PreferredSize(int axis) const override { return _totalPreferred[Axis(axis)]; }
  float FlexibleSize(int axis) const override { return _totalFlexible[Axis(axis)]; }

  static void DeclareFields(FieldListBuilder& f);

 protected:
  LayoutGroup() = default;
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void OnChildrenChanged() override { SetDirty(); }

  static int Axis(int axis) { return axis == 1 ? 1 : 0; }
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  // Fraction of the free space put before the children on `axis`.
  float AlignmentOnAxis(int axis) const;
  // Where a block `requiredSpaceWithoutPadding` long starts on `axis`.
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // Places `child` `position` from this rectangle's left (axis 0) or top
  // (axis 1) edge, `size` long (or keeping its size when negative).
  static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size = -1.0f);
  float RectSize(int axis) const;

 private:
  std::vector<RectTransform*> _rectChildren;
  float _totalMin[2] = {0.0f, 0.0f};
  float _totalPreferred[2] = {0.0f, 0.0f};
  float _totalFlexible[2] = {0.0f, 0.0f};
};

}  // namespace engine
