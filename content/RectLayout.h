#pragma once
// Placing interface rectangles in the shipped screens: one call sets the
// anchors, pivot, size and position of a rect transform.

#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace content {

// Anchors `rect` between the fractions `min` and `max` of its parent, with
// `size` added to that span and the pivot at `pivot`, placed at `position`.
inline engine::RectTransform& Place(engine::RectTransform& rect, engine::Vector2 min, engine::Vector2 max,
                                    engine::Vector2 size, engine::Vector2 position = engine::Vector2::zero,
                                    engine::Vector2 pivot = engine::Vector2(0.5f, 0.5f)) {
  rect.SetAnchors(min, max);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

}  // namespace content
