/*
 * Keeps an on-screen arrow at the finish line's screen point, held inside the screen edges. The
 * level events find the finish and hide the arrow, and Update does the rest while the game is
 * playing. The local scale doubles as the state: zero is hidden, one is shown, and anything
 * between belongs to a running tween.
 */
#include "game/FinishLinePointer.h"

#include <algorithm>

#include "engine/math/Vector3.h"
#include "engine/rendering/Camera.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TransformTweens.h"
#include "framework/VeskExtensions.h"
#include "framework/VeskUtilities.h"
#include "game/GameData.h"
#include "variables/VeskEvent.h"

namespace vesk {

void FinishLinePointer::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("alwaysShow", &FinishLinePointer::alwaysShow);
  f.Add("margin", &FinishLinePointer::margin);
  f.Add("endingVisibleFactor", &FinishLinePointer::endingVisibleFactor);
  f.Add("tweenDuration", &FinishLinePointer::tweenDuration);
  f.Add("_endingTrigger", &FinishLinePointer::_endingTrigger);
  f.Add("_rectTransform", &FinishLinePointer::_rectTransform);
}

void FinishLinePointer::Wake() {
  _rectTransform = GetComponent<engine::RectTransform>();
  if (GameData* data = gameData()) {
    if (data->onLevelStart.Exists()) data->onLevelStart->BindListener(this, &FinishLinePointer::OnLevelStart);
    if (data->onLevelEnd.Exists()) data->onLevelEnd->BindListener(this, &FinishLinePointer::OnLevelEnd);
    if (data->onMainMenu.Exists()) data->onMainMenu->BindListener(this, &FinishLinePointer::OnMainMenu);
  }
  GetTransform().SetLocalScale(engine::Vector3::zero);
}

void FinishLinePointer::OnLevelStart() {
  // Looked up anew at each level start. Until a finish is found, Update returns early and the
  // arrow stays hidden.
  _endingTrigger = VeskUtilities::FindLoadedObjectOfType<BaseEndingTrigger>(true);
}

void FinishLinePointer::OnLevelEnd() {
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  // Clears a show or hide tween still running, so that two tweens do not drive the same scale.
  tweens.KillTarget(&GetTransform(), true);
  engine::TransformTweens::Scale(tweens, GetTransform(), 0.0f, tweenDuration);
}

void FinishLinePointer::OnMainMenu() { GetTransform().SetLocalScale(engine::Vector3::zero); }

void FinishLinePointer::Update() {
  const BaseEndingTrigger* trigger = _endingTrigger.Get();
  const engine::Camera* camera = engine::Camera::Main();
  const GameData* data = gameData();
  // When any of these is absent, or outside play, the arrow keeps its last place and scale.
  if (trigger == nullptr || camera == nullptr || data == nullptr || !data->IsPlaying()) return;

  engine::Transform& transform = GetTransform();
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  const bool tweening = tweens.IsTweeningTarget(&transform);
  const bool visible = VeskExtensions::IsVisible(trigger->GetGameObject(), endingVisibleFactor);
  if (visible && !alwaysShow) {
    // Starts a tween only from rest, otherwise a new one would begin every frame. If the finish
    // comes into view while the arrow is still growing, the hide waits until the scale has reached
    // one.
    if (transform.LocalScale() == engine::Vector3::one && !tweening) {
      engine::TransformTweens::Scale(tweens, transform, 0.0f, tweenDuration);
    }
  } else if (transform.LocalScale() == engine::Vector3::zero && !tweening) {
    engine::TransformTweens::Scale(tweens, transform, 1.0f, tweenDuration);
  }

  const engine::Vector3 target = trigger->GetTransform().Position();
  engine::Vector3 viewport = camera->WorldToViewportPoint(target);
  // A finish beyond the right edge, say at 1.4, becomes 1 and so lands on that edge.
  viewport.x = std::clamp(viewport.x, 0.0f, 1.0f);
  viewport.y = std::clamp(viewport.y, 0.0f, 1.0f);
  const engine::Vector3 screen = camera->ViewportToScreenPoint(viewport);

  const VeskUtilities::ScreenResolution resolution = VeskUtilities::GetScreenResolution();
  const engine::RectTransform* rect = _rectTransform.Get();
  const float halfWidth = rect != nullptr ? rect->GetRect().width * 0.5f : 0.0f;
  const float halfHeight = rect != nullptr ? rect->GetRect().height * 0.5f : 0.0f;
  const auto clampAxis = [](float value, float low, float high) {
    // A pointer wider than the screen sits at the low edge rather than
    // failing the clamp's precondition.
    return high < low ? low : std::clamp(value, low, high);
  };
  // The half size keeps the whole arrow inside, not just its centre. With a width of 1080, a
  // margin of 20 and a half width of 50, x stays within 70 to 1010.
  const float x = clampAxis(screen.x, margin + halfWidth, static_cast<float>(resolution.width) - (margin + halfWidth));
  const float y =
      clampAxis(screen.y, margin + halfHeight, static_cast<float>(resolution.height) - (margin + halfHeight));
  transform.SetPosition({x, y, 0.0f});
  // Turning by a share of the remaining angle eases the motion: 90 degrees off becomes 63 after
  // one frame and 44.1 after the next if the finish holds still.
  VeskExtensions::UILookAt(transform, target, kTurnFraction);
}

}  // namespace vesk
