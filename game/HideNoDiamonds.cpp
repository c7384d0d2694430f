/*
 * Shrinks or restores an element according to the diamond balance: Wake records its size and binds
 * Refresh, which compares the balance with two flags and starts a scale tween only when the state
 * changes.
 */
#include "game/HideNoDiamonds.h"

#include <cstdint>

#include "engine/tween/EngineTweens.h"
#include "engine/tween/TransformTweens.h"
#include "game/GameData.h"
#include "variables/VeskInt.h"

namespace vesk {

void HideNoDiamonds::Wake() {
  // Read before the first Refresh, which may start shrinking the transform; this is the size a
  // later balance brings back.
  _initialScale = GetTransform().LocalScale();
  GameData* data = gameData();
  if (data != nullptr && data->diamondsOverallCount.Exists()) {
    data->diamondsOverallCount->BindListener(this, &HideNoDiamonds::Refresh);
  }
  Refresh();
}

void HideNoDiamonds::Refresh() {
  const GameData* data = gameData();
  const std::int32_t balance =
      data != nullptr && data->diamondsOverallCount.Exists() ? data->diamondsOverallCount->value() : 0;
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  engine::Transform& transform = GetTransform();
  // Cleared for good, so a later return to 0 starts no shrink.
  if (balance != 0) _canBeHidden = false;
  if (balance == 0 && !_hidden && _canBeHidden) {
    tweens.KillTarget(&transform, true);
    engine::TransformTweens::Scale(tweens, transform, 0.0f, kScaleDuration);
    _hidden = true;
  } else if (balance != 0 && _hidden) {
    tweens.KillTarget(&transform, true);
    engine::TransformTweens::Scale(tweens, transform, _initialScale, kScaleDuration);
    _hidden = false;
  }
}

}  // namespace vesk
