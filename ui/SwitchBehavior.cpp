/*
 * Keeps a slider, two icons and the control's colours in step with a boolean variable. Init finds
 * the slider and hands a preset variable to SetSmartBool, which registers a listener, draws the
 * state once and records it as the baseline for HasBeenModified. After that, a change of the
 * variable and a click both end in SetSlider, which redraws and raises OnValueChanged when the
 * shown state differs from the last one.
 */
#include "ui/SwitchBehavior.h"

#include "engine/core/Application.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SliderTweens.h"
#include "feedback/sequence/TweenSequence.h"
#include "variables/VeskBool.h"

namespace vesk {

void SwitchBehavior::DeclareFields(engine::FieldListBuilder& f) {
  SubmitBehavior::DeclareFields(f);
  f.Add("smartBool", &SwitchBehavior::smartBool);
  f.Add("reverseBool", &SwitchBehavior::reverseBool);
  f.Add("enableIcon", &SwitchBehavior::enableIcon);
  f.Add("disableIcon", &SwitchBehavior::disableIcon);
  f.Add("_slider", &SwitchBehavior::_slider);
}

engine::Slider* SwitchBehavior::GetSlider() const { return _slider.Get(); }

void SwitchBehavior::Init() {
  SubmitBehavior::Init();
  if (!_slider) _slider = GetGameObject().GetComponentInChildren<engine::Slider>();
  if (smartBool && !_hasBinded) SetSmartBool(smartBool.Get());
}

void SwitchBehavior::SetSmartBool(VeskBool* variable) {
  if (!_hasInit) Init();
  if (!_slider || variable == nullptr) return;
  smartBool = variable;
  variable->BindListener(VeskCallback<>(this, [this] { SetSlider(false); }));
  SetSlider(true);
  // Taken after SetSlider, so the baseline is the shown state with reverseBool already applied.
  _initialValue = _value;
  _hasBinded = true;
}

void SwitchBehavior::SetSlider(bool init) {
  if (!IsGamePlaying()) return;
  const bool previous = _value;
  VeskBool* variable = smartBool.Get();
  // The != works as an exclusive or: a true variable with reverseBool set gives true != true, so
  // the switch shows off.
  _value = variable != nullptr ? variable->value() != reverseBool : true;
  if (previous == _value && !init) return;

  if (engine::Slider* slider = _slider.Get(); slider != nullptr && variable != nullptr) {
    engine::TweenManager& tweens = engine::EngineTweens::Current();
    // Stops a slide still under way, so two quick flips do not leave two tweens pulling the same
    // slider towards opposite ends.
    tweens.KillTarget(engine::SliderTweens::TargetOf(*slider).key);
    engine::SliderTweens::Value(tweens, *slider, _value ? 1.0f : 0.0f, kSlideDuration).SetUpdate(true);
  }
  auto showIcon = [&](engine::GameObject* icon, bool shown) {
    if (icon == nullptr) return;
    icon->SetActive(shown);
    if (init || !shown) return;
    if (auto* sequence = icon->GetComponent<TweenSequence>()) sequence->Restart();
  };
  showIcon(enableIcon.Get(), _value);
  showIcon(disableIcon.Get(), !_value);
  if (variable != nullptr) {
    if (_value) {
      EnableColors();
    } else {
      DisableColors();
    }
  }
  OnValueChanged.Invoke();
}

void SwitchBehavior::OnPointerClick(engine::PointerEventData& data) {
  SubmitBehavior::OnPointerClick(data);
  if (!IsInteractable()) return;
  // The assignment refreshes the switch through its callback already; the
  // second refresh then finds nothing changed.
  if (VeskBool* variable = smartBool.Get()) variable->value(!variable->value());
  SetSlider(false);
}

}  // namespace vesk
