/*
 * Turns the component's public fields into one tween and drives it through the stored handle.
 * Build makes and configures the tween; Start, Play and Restart call it when that handle finds no
 * living tween. The remaining controls only forward to the handle, which ignores them once the
 * tween is gone. The fields are read during Build alone, so a later edit shows up in the next
 * tween built.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/Handle.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TweenManager.h"

namespace engine {

void TweenAnimation::DeclareFields(FieldListBuilder& f) {
  Behaviour::DeclareFields(f);
  f.Add("delay", &TweenAnimation::delay);
  f.Add("duration", &TweenAnimation::duration);
  f.Add("easeType", &TweenAnimation::easeType);
  f.Add("easeOvershootOrAmplitude", &TweenAnimation::easeOvershootOrAmplitude);
  f.Add("easePeriod", &TweenAnimation::easePeriod);
  f.Add("loops", &TweenAnimation::loops);
  f.Add("loopType", &TweenAnimation::loopType);
  f.Add("updateType", &TweenAnimation::updateType);
  f.Add("isIndependentUpdate", &TweenAnimation::isIndependentUpdate);
  f.Add("isSpeedBased", &TweenAnimation::isSpeedBased);
  f.Add("isRelative", &TweenAnimation::isRelative);
  f.Add("isFrom", &TweenAnimation::isFrom);
  f.Add("autoPlay", &TweenAnimation::autoPlay);
  f.Add("autoKill", &TweenAnimation::autoKill);
  f.Add("id", &TweenAnimation::id);
}

TweenManager& TweenAnimation::Tweens() { return EngineTweens::Current(); }

void TweenAnimation::Build(bool play) {
  Tween made = MakeTween(Tweens());
  if (!made.IsActive()) return;
  // The update callback looks the component up through this handle at every call, so it never
  // follows a dangling this pointer.
  Handle<TweenAnimation> self(this);
  // A shortcut tween keeps its own target (the tweens of a transform stay the
  // transform's); any other tween is this component's. Removal kills it anyway.
  if (made.TargetKey() == nullptr) made.SetTarget(TweenTarget::Of(*this));
  made.SetDelay(delay)
      .SetLoops(loops, loopType)
      .SetEase(easeType, easeOvershootOrAmplitude, easePeriod)
      .SetUpdate(updateType, isIndependentUpdate)
      .SetSpeedBased(isSpeedBased)
      .SetRelative(isRelative)
      .SetAutoKill(autoKill)
      .OnUpdate([self] {
        if (TweenAnimation* animation = self.Get()) animation->onUpdate.Invoke();
      });
  if (!id.empty()) made.SetId(id);
  // From has a relative argument of its own that defaults to false, so the flag is passed again
  // here.
  if (isFrom) made.From(isRelative);
  // A new tween is already playing; pausing it here, before its first update, also keeps its delay
  // from counting.
  if (!play) made.Pause();
  tween = made;
}

void TweenAnimation::Start() {
  // Play may have built the tween earlier; it is then kept and autoPlay has no say.
  if (!tween.IsActive()) Build(autoPlay);
}

void TweenAnimation::Play() {
  if (!tween.IsActive()) {
    Build(true);
    return;
  }
  tween.Play();
}

void TweenAnimation::Pause() { tween.Pause(); }

void TweenAnimation::Restart() {
  // With autoKill on, a finished tween is gone, so this builds a fresh one from the present
  // fields.
  if (!tween.IsActive()) {
    Build(true);
    return;
  }
  tween.Restart();
}

void TweenAnimation::Rewind() { tween.Rewind(); }

void TweenAnimation::Complete() { tween.Complete(); }

void TweenAnimation::Kill(bool complete) {
  tween.Kill(complete);
  tween = Tween();
}

void TweenAnimation::OnRemoved() {
  tween.Kill(false);
  tween = Tween();
}

}  // namespace engine
