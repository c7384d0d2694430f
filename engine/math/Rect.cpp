/*
 * Tests a rect against a point or another rect, first rewriting negative sizes so that the
 * comparisons can rely on min <= max.
 */
#include "engine/math/Rect.h"

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// x 10 with width -4 has edges 10 and 6, and becomes x 6 with width 4.
Rect WithPositiveSize(const Rect& r) {
  return Rect::MinMaxRect(Mathf::Min(r.xMin(), r.xMax()), Mathf::Min(r.yMin(), r.yMax()),
                          Mathf::Max(r.xMin(), r.xMax()), Mathf::Max(r.yMin(), r.yMax()));
}

}  // namespace

bool Rect::Contains(const Vector2& point) const {
  const Rect r = WithPositiveSize(*this);
  return point.x >= r.xMin() && point.x < r.xMax() && point.y >= r.yMin() && point.y < r.yMax();
}

bool Rect::Overlaps(const Rect& other) const {
  const Rect a = WithPositiveSize(*this);
  const Rect b = WithPositiveSize(other);
  return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
}

}  // namespace engine
