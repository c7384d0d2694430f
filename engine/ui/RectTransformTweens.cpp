/*
 * Builds tweens that read and write one property of a rectangle through its public accessors, so
 * each step gets the same placement and layout handling as a direct call. The public shortcuts
 * supply a getter and setter pair to RectTween, which wraps both in a handle check and attaches
 * the target from TargetOf. ConvertToAnchoredPosition stands apart: it computes a position and
 * leaves applying it to the caller.
 */
#include "engine/ui/RectTransformTweens.h"

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The lambdas hold a handle by value and not the reference, since the tween can outlive the
// rectangle. Once it is destroyed the getter yields a default T and the setter does nothing.
template <class T, class Get, class Set>
Tween RectTween(TweenManager& tweens, RectTransform& rect, const T& end, float duration, Get get, Set set) {
  Handle<RectTransform> h(&rect);
  return tweens.To<T>(
      RectTransformTweens::TargetOf(rect), [h, get] { return h ? get(*h.Get()) : T{}; },
      [h, set](const T& value) {
        if (RectTransform* r = h.Get()) set(*r, value);
      },
      end, duration);
}

}  // namespace

TweenTarget RectTransformTweens::TargetOf(RectTransform& rect) {
  Handle<RectTransform> handle(&rect);
  // The address serves as the key, and the handle answers whether the object behind it still
  // exists.
  return TweenTarget(&rect, [handle] { return handle.Exists(); });
}

Tween RectTransformTweens::AnchorPos(TweenManager& tweens, RectTransform& rect, const Vector2& end, float duration,
                                     bool snapping) {
  return RectTween<Vector2>(
             tweens, rect, end, duration, [](RectTransform& r) { return r.AnchoredPosition(); },
             [](RectTransform& r, const Vector2& v) { r.SetAnchoredPosition(v); })
      .SetSnapping(snapping);
}

Tween RectTransformTweens::AnchorPos3D(TweenManager& tweens, RectTransform& rect, const Vector3& end, float duration,
                                       bool snapping) {
  return RectTween<Vector3>(
             tweens, rect, end, duration, [](RectTransform& r) { return r.AnchoredPosition3D(); },
             [](RectTransform& r, const Vector3& v) { r.SetAnchoredPosition3D(v); })
      .SetSnapping(snapping);
}

Tween RectTransformTweens::AnchorPosX(TweenManager& tweens, RectTransform& rect, float end, float duration,
                                      bool snapping) {
  // The setter reads the current y at every step and does not capture it at the start, so an
  // AnchorPosY tween or other code can move y meanwhile.
  return RectTween<float>(
             tweens, rect, end, duration, [](RectTransform& r) { return r.AnchoredPosition().x; },
             [](RectTransform& r, const float& x) { r.SetAnchoredPosition({x, r.AnchoredPosition().y}); })
      .SetSnapping(snapping);
}

Tween RectTransformTweens::AnchorPosY(TweenManager& tweens, RectTransform& rect, float end, float duration,
                                      bool snapping) {
  return RectTween<float>(
             tweens, rect, end, duration, [](RectTransform& r) { return r.AnchoredPosition().y; },
             [](RectTransform& r, const float& y) { r.SetAnchoredPosition({r.AnchoredPosition().x, y}); })
      .SetSnapping(snapping);
}

Tween RectTransformTweens::SizeDelta(TweenManager& tweens, RectTransform& rect, const Vector2& end, float duration,
                                     bool snapping) {
  // Each step goes through SetSizeDelta, which keeps the anchored positions of the rectangles
  // below and marks the layout when the size changes.
  return RectTween<Vector2>(
             tweens, rect, end, duration, [](RectTransform& r) { return r.SizeDelta(); },
             [](RectTransform& r, const Vector2& v) { r.SetSizeDelta(v); })
      .SetSnapping(snapping);
}

Tween RectTransformTweens::OffsetMin(TweenManager& tweens, RectTransform& rect, const Vector2& end, float duration) {
  // Every step rewrites both size delta and anchored position, so it competes with a tween of
  // either on the same rectangle. With the upper offset at 50 and pivot 0.5, a lower offset of -25
  // gives size 75 and anchored position 12.5.
  return RectTween<Vector2>(
      tweens, rect, end, duration, [](RectTransform& r) { return r.OffsetMin(); },
      [](RectTransform& r, const Vector2& v) { r.SetOffsetMin(v); });
}

Tween RectTransformTweens::OffsetMax(TweenManager& tweens, RectTransform& rect, const Vector2& end, float duration) {
  return RectTween<Vector2>(
      tweens, rect, end, duration, [](RectTransform& r) { return r.OffsetMax(); },
      [](RectTransform& r, const Vector2& v) { r.SetOffsetMax(v); });
}

Vector2 RectTransformTweens::ConvertToAnchoredPosition(const RectTransform& from, const RectTransform& to) {
  const Rect fromRect = from.GetRect();
  // From the pivot to the centre: width 100 gives 50 at pivot 0 and 0 at pivot 0.5.
  const Vector2 fromCentreOffset{fromRect.width * 0.5f + fromRect.xMin(), fromRect.height * 0.5f + fromRect.yMin()};
  const Vector2 screenPoint = Vector2(from.GetTransform().Position()) + fromCentreOffset;
  Vector2 local;
  RectTransform::ScreenPointToLocalPointInRectangle(to, screenPoint, local);
  const Rect toRect = to.GetRect();
  const Vector2 toCentreOffset{toRect.width * 0.5f + toRect.xMin(), toRect.height * 0.5f + toRect.yMin()};
  // `local` is measured from the pivot of `to`, so adding it to the current anchored position
  // moves the pivot onto the point, and subtracting the offset moves the centre there instead.
  // Anchored x 10, local 30 and centre offset 20 give 20.
  return to.AnchoredPosition() + local - toCentreOffset;
}

}  // namespace engine
