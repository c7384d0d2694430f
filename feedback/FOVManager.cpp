/*
 * Plays a field-of-view record in up to two phases: Execute sets or tweens the camera to a target,
 * then schedules a delayed call that sets or tweens it back to _initialFOV. The start tween, the
 * end call and the end tween share one id, so the next Execute can find whichever is pending and
 * clear it first.
 */
#include "feedback/FOVManager.h"

#include "engine/rendering/RenderingTweens.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TweenTarget.h"
#include "feedback/FOVData.h"

namespace vesk {

void FOVData::PreExecute(BaseGameData* gameData, FeedbackType feedbackType) {
  PreExecuteOn<FOVManager>(gameData, feedbackType);
}
void FOVData::Execute(BaseGameData* gameData, FeedbackType feedbackType) {
  ExecuteOn<FOVManager>(gameData, feedbackType);
}

void FOVManager::Wake() {
  FeedbackManager::Wake();
  _camera = engine::Camera::Main();
  if (engine::Camera* camera = _camera.Get()) _initialFOV = camera->FieldOfView();
}

void FOVManager::Execute(FeedbackData* data, FeedbackType /*feedbackType*/) {
  auto* record = dynamic_cast<FOVData*>(data);
  if (record == nullptr) return;
  if (!_camera.Exists()) _camera = engine::Camera::Main();
  engine::Camera* camera = _camera.Get();
  if (camera == nullptr) return;
  engine::TweenManager& tweens = engine::EngineTweens::Current();

  if (tweens.IsTweeningId(kTweenId)) {
    tweens.KillById(kTweenId, true);
    // Puts the camera back to rest so that kicks do not add up: with 60 at rest, a +10 kick
    // interrupted by another aims at 70 again, not 80.
    camera->SetFieldOfView(_initialFOV);
  }
  // A kick without an end leaves the remembered value alone, so a later reset can still undo it:
  // after an endless kick from 60 to 80, _initialFOV stays 60.
  if (!record->resetFOV && record->hasEnd && !tweens.IsTweeningId(kTweenId)) _initialFOV = camera->FieldOfView();

  const bool unscaled = record->timeScaleIndependant;
  const float target = record->resetFOV     ? _initialFOV
                       : record->isRelative ? camera->FieldOfView() + record->relativeFOV
                                            : record->FOV;
  if (record->instantStart) {
    camera->SetFieldOfView(target);
  } else if (record->isRelative && !record->resetFOV) {
    // Passes the offset, not the target, because SetRelative makes the end value count from the
    // start value.
    engine::RenderingTweens::CameraFieldOfView(tweens, *camera, record->relativeFOV, record->startDuration)
        .SetRelative()
        .SetEase(record->startEase)
        .SetId(kTweenId)
        .SetUpdate(unscaled);
  } else {
    engine::RenderingTweens::CameraFieldOfView(tweens, *camera, target, record->startDuration)
        .SetEase(record->startEase)
        .SetId(kTweenId)
        .SetUpdate(unscaled);
  }

  if (!record->hasEnd || record->resetFOV) return;
  // The end waits for the start tween plus the optional hold: 0.5 s and 0.5 s give 1 s, while an
  // instant start leaves only the hold.
  const float delay = (record->instantStart ? 0.0f : record->startDuration) + (record->hasDuration ? record->duration : 0.0f);
  const bool instantEnd = record->instantEnd;
  const float endDuration = record->endDuration;
  const engine::EaseKind endEase = record->endEase;
  engine::Handle<FOVManager> self(this);
  tweens
      .DelayedCall(
          delay,
          [self, instantEnd, endDuration, endEase, unscaled] {
            // Runs after Execute has returned, hence the copied settings and the handle; if the
            // manager or camera is gone, nothing happens.
            FOVManager* manager = self.Get();
            engine::Camera* endCamera = manager != nullptr ? manager->_camera.Get() : nullptr;
            if (endCamera == nullptr) return;
            if (instantEnd) {
              endCamera->SetFieldOfView(manager->_initialFOV);
              return;
            }
            engine::RenderingTweens::CameraFieldOfView(engine::EngineTweens::Current(), *endCamera,
                                                       manager->_initialFOV, endDuration)
                .SetEase(endEase)
                .SetId(kTweenId)
                .SetUpdate(unscaled);
          },
          unscaled, engine::TweenTarget::Of(*this))
      .SetId(kTweenId);
}

}  // namespace vesk
