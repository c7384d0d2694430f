#pragma once
// Shortcut tweens of rectangles: anchored position (2D, 3D, x alone, y
// alone), size delta and the two offsets (read and written through the
// rectangle's offset getter and setter, so the other offset stays put).
// Each tween's target is the RectTransform component (its key for queries
// and kills); it stops silently once the rectangle is destroyed. Also the
// conversion of one rectangle's position into another's anchored-position
// space. Main thread only.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class RectTransform;
class TweenManager;

class RectTransformTweens {
 public:
  static TweenTarget TargetOf(RectTransform& rect);

  static Tween AnchorPos(TweenManager& tweens, RectTransform& rect, const Vector2& end, float duration,
                         bool snapping = false);
  static Tween AnchorPos3D(TweenManager& tweens, RectTransform& rect, const Vector3& end, float duration,
                           bool snapping = false);
  static Tween AnchorPosX(TweenManager& tweens, RectTransform& rect, float end, float duration, bool snapping = false);
  static Tween AnchorPosY(TweenManager& tweens, RectTransform& rect, float end, float duration, bool snapping = false);
  static Tween SizeDelta(TweenManager& tweens, RectTransform& rect, const Vector2& end, float duration,
                         bool snapping = false);
  static Tween OffsetMin(TweenManager& tweens, RectTransform& rect, const Vector2& end, float duration);
  static Tween OffsetMax(TweenManager& tweens, RectTransform& rect, const Vector2& end, float duration);

  // The anchored position that puts the centre of `to` on the centre of
  // `from` (both on overlay canvases, so world positions are screen pixels).
  static Vector2 ConvertToAnchoredPosition(const RectTransform& from, const RectTransform& to);
};

}  // namespace engine
