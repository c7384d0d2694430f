/*
 * Builds an alpha tween whose target, getter and setter reach the group through handles, so a
 * destroyed group is not accessed.
 */
#include "engine/ui/CanvasGroupTweens.h"

#include "engine/core/Handle.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

TweenTarget CanvasGroupTweens::TargetOf(CanvasGroup& group) {
  Handle<CanvasGroup> handle(&group);
  return TweenTarget(&group, [handle] { return handle.Exists(); });
}

Tween CanvasGroupTweens::Fade(TweenManager& tweens, CanvasGroup& group, float endAlpha, float duration) {
  Handle<CanvasGroup> h(&group);
  return tweens.To<float>(
      TargetOf(group), [h] { return h ? h->Alpha() : 0.0f; },
      [h](const float& a) {
        // SetAlpha clamps, so a value of 1.2 passed here is stored as 1.
        if (CanvasGroup* g = h.Get()) g->SetAlpha(a);
      },
      endAlpha, duration);
}

}  // namespace engine
