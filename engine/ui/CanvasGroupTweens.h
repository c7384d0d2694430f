#pragma once
// The shortcut tween of a canvas group's alpha. The target is the group
// component; the tween stops silently once it is destroyed. Main thread only.

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class CanvasGroup;
class TweenManager;

class CanvasGroupTweens {
 public:
  static TweenTarget TargetOf(CanvasGroup& group);
  static Tween Fade(TweenManager& tweens, CanvasGroup& group, float endAlpha, float duration);
};

}  // namespace engine
