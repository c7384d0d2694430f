/*
 * Puts up the stage banner in response to two game data events. A loaded level resets the
 * remembered score, and a respawn starts a routine that waits for the player's platform, reads its
 * score and hands it to Show. Show drops a score it has already announced, so repeated respawns on
 * the same score stay silent.
 */
#include "ui/UIStage.h"

#include <string>

#include "characters/PlayerController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/core/Transform.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasGroupTweens.h"
#include "engine/ui/TextLabel.h"
#include "game/DivingPlatform.h"
#include "game/GameData.h"
#include "variables/VeskEvent.h"
#include "variables/VeskInt.h"

namespace vesk {

void UIStage::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("stageTitleTextMesh", &UIStage::stageTitleTextMesh);
  f.Add("stageNumberTextMesh", &UIStage::stageNumberTextMesh);
  f.Add("canvasGroup", &UIStage::canvasGroup);
}

void UIStage::Wake() {
  VeskBehavior::Wake();
  // The group starts transparent and stays so until Show raises its alpha.
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0.0f);
}

void UIStage::Start() {
  GameData* data = gameData();
  if (data == nullptr) return;
  if (data->onLevelLoaded.Exists()) data->onLevelLoaded->BindListener(this, &UIStage::OnLevelLoaded);
  if (data->onPlayerRespawn.Exists()) data->onPlayerRespawn->BindListener(this, &UIStage::OnPlayerRespawn);
}

// No real score equals -1, so the new level's first banner appears even when its score matches the
// last one announced.
void UIStage::OnLevelLoaded() { stage = -1; }

void UIStage::OnPlayerRespawn() {
  if (GetGameObject().ActiveInHierarchy()) StartRoutine(Banner());
}

engine::Routine UIStage::Banner() {
  GameData* data = gameData();
  auto* player = data != nullptr ? dynamic_cast<PlayerController*>(data->player.Get()) : nullptr;
  if (player == nullptr) {
    engine::Log::Warning(kNoPlayerText, this);
    co_return;
  }
  // The player can be destroyed while the routine waits, so it is held by a handle that can be
  // tested afterwards instead of by the raw pointer.
  const engine::Handle<PlayerController> handle(player);
  // A vanished player also ends the wait, which would otherwise never finish; the check after the
  // wait tells the two cases apart.
  auto hasPlatform = [handle] { return !handle.Exists() || handle->platform.Exists(); };
  co_await engine::WaitUntil(hasPlatform);
  if (!handle.Exists()) co_return;
  const int firstTo = data->firstTo.Exists() ? data->firstTo->value() : 0;
  Show(handle->platform->score, firstTo);
}

void UIStage::Show(int score, int firstTo) {
  if (score == stage || score > firstTo) return;
  stage = score;
  // With firstTo 5, score 3 gives "STAGE" and "4/5", while score 4 gives "FINAL STAGE" and an
  // empty number.
  const bool final = firstTo == score + 1;
  if (engine::TextLabel* title = stageTitleTextMesh.Get()) title->SetText(final ? "FINAL STAGE" : "STAGE");
  if (engine::TextLabel* number = stageNumberTextMesh.Get()) {
    number->SetText(final ? "" : std::to_string(score + 1) + "/" + std::to_string(firstTo));
  }
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  engine::Transform& transform = GetTransform();
  // Ends a punch still running on this transform, so that two never drive the scale at once.
  tweens.KillTarget(&transform, true);
  engine::TransformTweens::PunchScale(tweens, transform, engine::Vector3(1.5f, 1.5f, 1.5f), 0.5f, 10, 1.0f);
  if (engine::CanvasGroup* group = canvasGroup.Get()) {
    // A fade still pending from an earlier banner would hide this one early.
    tweens.KillTarget(group);
    group->SetAlpha(1.0f);
    // The banner stays opaque for 2 s and then fades over 0.25 s, so it is gone 2.25 s after Show.
    engine::CanvasGroupTweens::Fade(tweens, *group, 0.0f, 0.25f).SetDelay(2.0f);
  }
}

}  // namespace vesk
