/*
 * Changes the engine's time scale for slow-motion records and returns it to a remembered value.
 * Execute ends whatever runs under kTweenId, remembers the scale to return to, applies or tweens
 * the new one, and schedules an end call that restores the old one at once or by a tween. Those
 * steps meet in _initialTimeScale, and the tweens write through SetTimeScale so that the physics
 * step follows.
 */
#include "feedback/SlowMotionManager.h"

#include "engine/core/Time.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TweenTarget.h"
#include "feedback/SlowMotionData.h"

namespace vesk {

void SlowMotionData::PreExecute(BaseGameData* gameData, FeedbackType feedbackType) {
  PreExecuteOn<SlowMotionManager>(gameData, feedbackType);
}
void SlowMotionData::Execute(BaseGameData* gameData, FeedbackType feedbackType) {
  ExecuteOn<SlowMotionManager>(gameData, feedbackType);
}

void SlowMotionManager::Wake() {
  FeedbackManager::Wake();
  engine::Time& time = engine::Time::Current();
  _initialFixedDeltaTime = static_cast<float>(time.FixedDeltaTime());
  _initialTimeScale = static_cast<float>(time.TimeScale());
  timeScale = _initialTimeScale;
}

// The scale is read back because the engine may limit it, and the step is derived from the applied
// value. With a step of 0.02 s at waking, a scale of 0.1 gives 0.002 s, still 50 steps per real
// second.
void SlowMotionManager::SetTimeScale(float time) {
  engine::Time& engineTime = engine::Time::Current();
  engineTime.SetTimeScale(time);
  const double applied = engineTime.TimeScale();
  engineTime.SetFixedDeltaTime(_initialFixedDeltaTime * applied);
  timeScale = static_cast<float>(applied);
}

void SlowMotionManager::Execute(FeedbackData* data, FeedbackType /*feedbackType*/) {
  auto* record = dynamic_cast<SlowMotionData*>(data);
  if (record == nullptr) return;
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  engine::Time& time = engine::Time::Current();

  if (tweens.IsTweeningId(kTweenId)) {
    tweens.KillById(kTweenId, true);
    // Completing a start tween leaves its slow target in force. Without this line a scale of 0.1
    // reached that way would be remembered below as the one to return to.
    time.SetTimeScale(_initialTimeScale);
  }
  // A record without an end phase leaves the remembered scale alone, so a later reset record can
  // still go back to it.
  if (!record->resetTimeScale && record->hasEnd && !tweens.IsTweeningId(kTweenId)) {
    _initialTimeScale = static_cast<float>(time.TimeScale());
  }

  // Set after the kill, whose completion callbacks may clear the flag.
  isActive = true;
  const bool endsHere = record->resetTimeScale || !record->hasEnd;
  const float target = record->resetTimeScale ? _initialTimeScale : record->timeScale;
  engine::Handle<SlowMotionManager> self(this);
  const engine::TweenTarget owner = engine::TweenTarget::Of(*this);
  if (record->instantStart) {
    SetTimeScale(target);
    if (endsHere) isActive = false;
  } else {
    // Unscaled time keeps the tween from stretching itself: on scaled time at 0.1, half a second
    // would take 5 real seconds, and at 0 it would not advance.
    engine::Tween start = tweens
                              .Virtual(static_cast<float>(time.TimeScale()), target, record->startDuration,
                                       [self](float value) {
                                         if (SlowMotionManager* manager = self.Get()) manager->SetTimeScale(value);
                                       })
                              .SetEase(record->startEase)
                              .SetId(kTweenId)
                              .SetUpdate(true);
    if (endsHere) {
      start.OnComplete(
          [self] {
            if (SlowMotionManager* manager = self.Get()) manager->isActive = false;
          },
          owner);
    }
  }

  if (endsHere) return;
  // A start tween of 0.5 s with a hold of 2 s gives 2.5 s; an instant start without a hold gives
  // 0.
  const float delay = (record->instantStart ? 0.0f : record->startDuration) + (record->hasDuration ? record->duration : 0.0f);
  // Copied out so that the end call does not depend on the record's lifetime.
  const bool instantEnd = record->instantEnd;
  const float endDuration = record->endDuration;
  const engine::EaseKind endEase = record->endEase;
  tweens
      .DelayedCall(
          delay,
          [self, owner, instantEnd, endDuration, endEase] {
            SlowMotionManager* manager = self.Get();
            if (manager == nullptr) return;
            if (instantEnd) {
              manager->SetTimeScale(manager->_initialTimeScale);
              manager->isActive = false;
              return;
            }
            // The return carries the same id, so a new request during it finds it and puts the
            // remembered scale back first; isActive stays true until it completes.
            engine::EngineTweens::Current()
                .Virtual(static_cast<float>(engine::Time::Current().TimeScale()), manager->_initialTimeScale, endDuration,
                         [self](float value) {
                           if (SlowMotionManager* live = self.Get()) live->SetTimeScale(value);
                         })
                .SetEase(endEase)
                .SetId(kTweenId)
                .SetUpdate(true)
                .OnComplete(
                    [self] {
                      if (SlowMotionManager* live = self.Get()) live->isActive = false;
                    },
                    owner);
          },
          true, owner)
      .SetId(kTweenId);
}

}  // namespace vesk
