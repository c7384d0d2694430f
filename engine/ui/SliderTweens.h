#pragma once
// The shortcut tween of a slider's value (through SetValue, so listeners are
// notified and the value stays in range). The target is the slider
// component. Main thread only.

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class Slider;
class TweenManager;

class SliderTweens {
 public:
  static TweenTarget TargetOf(Slider& slider);
  static Tween Value(TweenManager& tweens, Slider& slider, float end, float duration, bool snapping = false);
};

}  // namespace engine
