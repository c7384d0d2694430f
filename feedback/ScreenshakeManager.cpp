/*
 * Shakes or punches the main camera's parent and then moves it back to rest. A ScreenshakeData
 * record forwards itself to the manager, whose Execute clears the rig's running tweens and starts
 * a new one; that tween's completion calls ResetScreenshake for the return move. Wake must have
 * found the rig, or Execute only logs a warning.
 */
#include "feedback/ScreenshakeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenQuery.h"
#include "feedback/ScreenshakeData.h"
#include "game/GameData.h"
#include "variables/VeskBool.h"

namespace vesk {

// Defined here because the record's header does not include the manager.
void ScreenshakeData::PreExecute(BaseGameData* gameData, FeedbackType feedbackType) {
  PreExecuteOn<ScreenshakeManager>(gameData, feedbackType);
}
void ScreenshakeData::Execute(BaseGameData* gameData, FeedbackType feedbackType) {
  ExecuteOn<ScreenshakeManager>(gameData, feedbackType);
}

void ScreenshakeManager::Wake() {
  FeedbackManager::Wake();
  engine::Camera* camera = engine::Camera::Main();
  // Moving the parent leaves the camera's own local position untouched.
  _target = camera != nullptr ? camera->GetGameObject().GetTransform().Parent() : nullptr;
  // Rest is the fixed local origin, not the rig's position at waking: a rig placed at (0, 2, 0)
  // would end at (0, 0, 0) after its first shake.
  _initialPosition = engine::Vector3{0.0f, 0.0f, 0.0f};
}

void ScreenshakeManager::Execute(FeedbackData* data, FeedbackType /*feedbackType*/) {
  auto* record = dynamic_cast<ScreenshakeData*>(data);
  if (record == nullptr) return;
  const GameData* game = gameData();
  const VeskBool* enabled = game != nullptr ? game->screenshakeEnabled.Get() : nullptr;
  // Missing game data or a missing switch counts as off, and is tested before the rig so that
  // disabled shakes log nothing.
  if (enabled == nullptr || !enabled->value()) return;
  engine::Transform* rig = _target.Get();
  if (rig == nullptr) {
    engine::Log::Warning("The main camera has no parent to shake", this);
    return;
  }
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  // By the rig's key and not by kTweenId, because the return move is given no id and an id kill
  // would miss it.
  tweens.KillTarget(engine::TransformTweens::TargetOf(*rig).key, true);

  engine::Tween shake;
  switch (record->shakeType) {
    case ScreenshakeData::ShakeType::Shake:
      shake = engine::TransformTweens::ShakePosition(tweens, *rig, record->duration, record->strength, record->vibrato,
                                                     record->randomness, false, true);
      break;
    case ScreenshakeData::ShakeType::Punch:
      // Strength comes before duration here, the reverse of ShakePosition.
      shake = engine::TransformTweens::PunchPosition(tweens, *rig, record->strength, record->duration, record->vibrato,
                                                     1.0f, false);
      break;
    // A value outside the enum plays nothing, though the rig's earlier tweens are already gone.
    default:
      return;
  }
  const bool unscaled = record->timeScaleIndependant;
  engine::Handle<ScreenshakeManager> self(this);
  shake.SetId(kTweenId).SetUpdate(unscaled).OnComplete(
      [self, unscaled] {
        if (ScreenshakeManager* manager = self.Get()) manager->ResetScreenshake(unscaled);
      },
      engine::TweenTarget::Of(*this));
}

// A shake still running under the id wins, since its own completion calls this again.
void ScreenshakeManager::ResetScreenshake(bool timeScaleIndependant) {
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  // A shake inside its own completion is complete, so it no longer counts.
  for (const engine::Tween& tween : tweens.Find(engine::TweenQuery::ById(kTweenId))) {
    if (tween.IsRunning()) return;
  }
  engine::Transform* rig = _target.Get();
  if (rig == nullptr) return;
  engine::TransformTweens::LocalMove(tweens, *rig, _initialPosition, kResetDuration, false)
      .SetUpdate(timeScaleIndependant);
}

}  // namespace vesk
