/*
 * Paints one tile of the ladder according to its place relative to the current league, and plays
 * its completion animation. SetRank sets number, reward, colour, size and cover, then calls
 * SetCompleted for a tile the current league has passed. The isCompleted flag keeps that animation
 * from running twice; Reset clears it, so a later SetRank can complete the tile again.
 */
#include "ui/LeagueItem.h"

#include <string>

#include "engine/math/Vector3.h"
#include "engine/tween/EaseKind.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TransformTweens.h"
#include "framework/VeskExtensions.h"

namespace vesk {

namespace {

constexpr float kScaleDuration = 0.2f;
constexpr float kCurrentScale = 1.2f;
constexpr float kCompletedDuration = 0.5f;
constexpr float kPunch = 0.2f;

template <class G>
void Show(const engine::Handle<G>& graphic, bool shown) {
  if (G* g = graphic.Get()) g->GetGameObject().SetActive(shown);
}

}  // namespace

void LeagueItem::DeclareFields(engine::FieldListBuilder& f) {
  f.Add("reward", &LeagueItem::reward);
  f.Add("hasInit", &LeagueItem::hasInit);
  f.Add("isCompleted", &LeagueItem::isCompleted);
  f.Add("isRewardCollected", &LeagueItem::isRewardCollected);
  f.Add("rankNumber", &LeagueItem::rankNumber);
  f.Add("background", &LeagueItem::background);
  f.Add("foreground", &LeagueItem::foreground);
  f.Add("hiddenFront", &LeagueItem::hiddenFront);
  f.Add("completed", &LeagueItem::completed);
  f.Add("rewardText", &LeagueItem::rewardText);
  f.Add("divisionPerColor", &LeagueItem::divisionPerColor);
  f.Add("materials", &LeagueItem::materials);
  f.Add("foregroundMaterial", &LeagueItem::foregroundMaterial);
}

void LeagueItem::SetRank(std::int32_t index, std::int32_t totalRank, std::int32_t divisionIndex,
                         std::int32_t newReward) {
  // With 10 tiles, index 0 reads "10" and index 9 reads "1".
  if (engine::TextLabel* label = rankNumber.Get()) label->SetText(std::to_string(totalRank - index));
  if (newReward != -1) {
    reward = newReward;
    if (engine::TextLabel* label = rewardText.Get()) label->SetText(VeskExtensions::ToKMBFormat(reward));
  }

  // With divisionPerColor 3, tiles 0 to 2 give 0 and tiles 3 to 5 give 1. A zero or negative
  // setting gives -1, which avoids a division by zero and selects no division material.
  const std::int32_t materialIndex = divisionPerColor > 0 ? index / divisionPerColor : -1;
  engine::Material* material = nullptr;
  // The last tile takes the last material whatever its division.
  if (!materials.empty() && index == totalRank - 1) {
    material = materials.back().Get();
  } else if (materialIndex >= 0 && materialIndex < static_cast<std::int32_t>(materials.size())) {
    material = materials[static_cast<std::size_t>(materialIndex)].Get();
  }
  // An index past the list or an empty handle leaves the earlier colour and foregroundMaterial in
  // place.
  if (material != nullptr) {
    foregroundMaterial = material;
    if (engine::Image* image = background.Get()) image->color = material->GetColor(kColorBottomProperty);
  }

  const float scale = index == divisionIndex ? kCurrentScale : 1.0f;
  engine::TransformTweens::Scale(engine::EngineTweens::Current(), GetTransform(), scale, kScaleDuration);
  Show(hiddenFront, index > divisionIndex);
  // Has to come after the scale tween above: SetCompleted finishes that tween, so a passed tile
  // stands at scale 1 before its punch starts.
  if (index < divisionIndex && !isCompleted) SetCompleted(false);
  hasInit = true;
}

void LeagueItem::SetCompleted(bool /*giveReward*/) {
  if (isCompleted) return;
  isCompleted = true;
  Show(rankNumber, false);
  Show(rewardText, false);
  Show(completed, true);
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  if (engine::Image* mark = completed.Get()) {
    engine::Transform& markTransform = mark->GetTransform();
    tweens.KillTarget(&markTransform, false);
    engine::TransformTweens::Scale(tweens, markTransform, 0.0f, kCompletedDuration)
        .From()
        .SetEase(engine::EaseKind::OutElastic);
  }
  // The tile's running scale tween (SetRank's) is completed rather than
  // dropped, so a tile that was current does not stay enlarged.
  tweens.KillTarget(&GetTransform(), true);
  engine::TransformTweens::PunchScale(tweens, GetTransform(), {kPunch, kPunch, kPunch}, kCompletedDuration, 10, 1.0f);
}

// Cover and scale stay as they are until the next SetRank.
void LeagueItem::Reset() {
  isCompleted = false;
  isRewardCollected = false;
  Show(rankNumber, true);
  Show(rewardText, true);
  Show(completed, false);
}

}  // namespace vesk
