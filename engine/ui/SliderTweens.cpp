/*
 * Builds a float tween that reads and writes the slider through a handle rather than a reference,
 * so a slider destroyed mid-tween reads as 0 and ignores writes, while the target's check reports
 * it gone.
 */
#include "engine/ui/SliderTweens.h"

#include "engine/core/Handle.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Slider.h"

namespace engine {

TweenTarget SliderTweens::TargetOf(Slider& slider) {
  Handle<Slider> handle(&slider);
  return TweenTarget(&slider, [handle] { return handle.Exists(); });
}

Tween SliderTweens::Value(TweenManager& tweens, Slider& slider, float end, float duration, bool snapping) {
  Handle<Slider> h(&slider);
  return tweens
      .To<float>(
          TargetOf(slider), [h] { return h ? h->Value() : 0.0f; },
          [h](const float& v) {
            if (Slider* s = h.Get()) s->SetValue(v);
          },
          end, duration)
      .SetSnapping(snapping);
}

}  // namespace engine
