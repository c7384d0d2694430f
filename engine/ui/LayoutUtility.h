#pragma once
// Reads the sizes a rectangle's object asks of the layout, from its active
// layout sources (see LayoutSource): for each value the source of highest
// priority with a value at or above 0 decides (ties: the largest); none
// gives 0. The preferred size is never below the minimum. Axis 0 is the
// width, 1 the height.

namespace engine {

class RectTransform;

class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  // Whether an active source asks to leave the object out of layouts.
  static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine
