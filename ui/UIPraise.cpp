/*
 * Pops up a random praise when a contestant scores. Update looks for the platform until it holds a
 * live one, then subscribes to its score event. From there OnScoreChange sets the text, tilt,
 * scale and alpha, replacing whatever is left of the previous praise.
 */
#include "ui/UIPraise.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/services/Random.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasGroupTweens.h"
#include "engine/ui/TextLabel.h"
#include "framework/VeskExtensions.h"
#include "game/DivingPlatform.h"
#include "game/GameInstance.h"
#include "ui/PlatformLookup.h"

namespace vesk {

void UIPraise::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("praises", &UIPraise::praises);
  f.Add("playerIndex", &UIPraise::playerIndex);
  f.Add("textMesh", &UIPraise::textMesh);
  f.Add("canvasGroup", &UIPraise::canvasGroup);
}

void UIPraise::Wake() {
  VeskBehavior::Wake();
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0.0f);
}

void UIPraise::Update() {
  // Once the held platform is destroyed the search resumes, so the praise can attach to its
  // successor.
  if (platform.Exists()) return;
  DivingPlatform* found = PlatformLookup::Find(gameInstance().get(), playerIndex);
  if (found == nullptr) return;
  platform = found;
  found->onScoreChange.Add([this] { OnScoreChange(); }, this);
}

void UIPraise::OnScoreChange() {
  const DivingPlatform* held = platform.Get();
  if (held == nullptr || held->score <= 0) return;
  if (engine::TextLabel* label = textMesh.Get()) label->SetText(VeskExtensions::RandomItem(praises));
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  engine::Transform& transform = GetTransform();
  // Finishes a pop still running, since the From tween below ends at the scale it finds; a pop cut
  // off halfway would leave the text too small.
  tweens.KillTarget(&transform, true);
  const float tilt = engine::Random::Current().Range(-45.0f, 45.0f);
  transform.SetLocalRotation(engine::Quaternion::Euler(engine::Vector3(0.0f, 0.0f, tilt)));
  engine::TransformTweens::Scale(tweens, transform, engine::Vector3(0.0f, 0.0f, 0.0f), 0.5f)
      .From()
      .SetEase(engine::EaseKind::OutBack);
  if (engine::CanvasGroup* group = canvasGroup.Get()) {
    // An older fade would otherwise keep pulling the alpha down under the new praise.
    tweens.KillTarget(group);
    group->SetAlpha(1.0f);
    // Back to hidden, whatever alpha an earlier praise had reached.
    engine::CanvasGroupTweens::Fade(tweens, *group, 0.0f, 0.25f).SetDelay(1.0f);
  }
}

}  // namespace vesk
