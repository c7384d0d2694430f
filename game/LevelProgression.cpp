/*
 * Drives a set of UI sliders from float variables. Wake subscribes to the level-start event and
 * hooks one callback per slider record to that record's variable. From then on a change
 * notification runs through UpdateSliderAt to UpdateSlider, which swaps the slider's tween for one
 * toward the variable's present value. Enabling and level start share OnLevelStart, which writes
 * the value directly instead of tweening.
 */
#include "game/LevelProgression.h"

#include "engine/tween/EaseKind.h"
#include "engine/tween/EngineTweens.h"
#include "engine/ui/SliderTweens.h"
#include "game/GameData.h"
#include "variables/VeskEvent.h"

namespace vesk {

void LevelProgression::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("duration", &LevelProgression::duration);
  f.Add("delay", &LevelProgression::delay);
  f.Add("sliders", &LevelProgression::sliders);
}

void LevelProgression::Wake() {
  if (GameData* data = gameData(); data != nullptr && data->onLevelStart.Exists()) {
    data->onLevelStart->BindListener(this, &LevelProgression::OnLevelStart);
  }
  for (std::size_t i = 0; i < sliders.size(); ++i) {
    const PlayerSlider& entry = sliders[i];
    if (engine::Slider* slider = entry.slider.Get()) slider->GetGameObject().SetActive(entry.enabled);
    if (VeskFloat* progression = entry.progression.Get()) {
      // Bound by index: the record list is this component's own and does not
      // change size at run time.
      engine::Handle<LevelProgression> self(this);
      // The callback resolves its owner when it fires, so a notification that finds the component
      // gone does nothing.
      progression->BindListener(VeskFloat::Callback(this, [self, i] {
        if (LevelProgression* owner = self.Get()) owner->UpdateSliderAt(i);
      }));
    }
  }
}

void LevelProgression::OnEnable() { OnLevelStart(); }

void LevelProgression::OnLevelStart() {
  for (const PlayerSlider& entry : sliders) {
    engine::Slider* slider = entry.slider.Get();
    if (slider == nullptr) continue;
    slider->GetGameObject().SetActive(entry.enabled);
    slider->SetValue(0.0f);
  }
}

void LevelProgression::UpdateSliderAt(std::size_t index) {
  if (index < sliders.size()) UpdateSlider(sliders[index]);
}

void LevelProgression::UpdateSlider(const PlayerSlider& playerSlider) {
  const VeskFloat* progression = playerSlider.progression.Get();
  engine::Slider* slider = playerSlider.slider.Get();
  if (progression == nullptr || slider == nullptr) return;
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  // Stopped without completing, the old tween leaves the slider where it is and the new one starts
  // there. Two live tweens would both write the same value.
  tweens.KillTarget(slider, false);
  // Speed-based, so the time follows the distance: from 0.2 to 0.7 takes 0.5 s at `duration` 1 and
  // 1 s at 0.5.
  engine::SliderTweens::Value(tweens, *slider, progression->value(), duration)
      .SetSpeedBased()
      .SetEase(engine::EaseKind::Linear)
      .SetUpdate(true)
      .SetDelay(delay);
}

}  // namespace vesk
