/*
 * Drives a widget's scale, colour effects and label text from pointer events and a per-frame check
 * of its selectable. Wake or OnEnable leads through AwakeOnce to Init, which gathers the
 * components and applies the first look. From then on Update compares the selectable with
 * _isEnabled and calls Enable or Disable, which use Press or Release for the scale and the colour
 * methods for the effects. Both scale tweens start from _initialScale, so GetElements has to run
 * before them.
 */
#include "ui/ClickableBehavior.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "engine/services/Services.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/GreyscaleEffect.h"
#include "engine/ui/MaterialEffect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/TextLabel.h"
#include "game/GameData.h"
#include "variables/VeskBool.h"

namespace vesk {

ClickableBehavior::ClickableBehavior()
    : engine::PointerHandler({engine::PointerEventKind::Down, engine::PointerEventKind::Up,
                              engine::PointerEventKind::Exit, engine::PointerEventKind::Click}) {}

void ClickableBehavior::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("textMesh", &ClickableBehavior::textMesh);
  f.Add("text", &ClickableBehavior::text);
  f.Add("overrideSettings", &ClickableBehavior::overrideSettings);
  f.Add("duration", &ClickableBehavior::duration);
  f.Add("shrinkScale", &ClickableBehavior::shrinkScale);
  f.Add("disabledScale", &ClickableBehavior::disabledScale);
  f.Add("_duration", &ClickableBehavior::_duration);
  f.Add("_shrinkScale", &ClickableBehavior::_shrinkScale);
  f.Add("_disabledScale", &ClickableBehavior::_disabledScale);
}

bool ClickableBehavior::IsGamePlaying() { return engine::Application::Current().IsPlaying(); }

void ClickableBehavior::Wake() {
  VeskBehavior::Wake();
  AwakeOnce();
}

void ClickableBehavior::OnEnable() { AwakeOnce(); }

void ClickableBehavior::AwakeOnce() {
  // Outside play mode this leaves _hasAwake false, so a later call while the game runs still does
  // the work.
  if (!IsGamePlaying() || _hasAwake) return;
  _hasAwake = true;
  // An Init made before the game ran, for example through UpdateText, does not count: clearing the
  // flag makes the call below gather and apply the look again.
  _hasInit = false;
  Init();
}

void ClickableBehavior::Init() {
  if (_hasInit) return;
  // Set before the work because Enable and Disable call Init themselves; set afterwards, they
  // would recurse without end.
  _hasInit = true;
  GetElements();
  if (engine::Selectable* selectable = _selectable.Get()) {
    if (selectable->Interactable()) {
      Enable();
    } else {
      Disable();
    }
  }
}

// Rebuilds the effect list, while a label, selectable and non-zero resting scale already found are
// kept.
void ClickableBehavior::Refresh() {
  _hasInit = false;
  Init();
}

void ClickableBehavior::GetElements() {
  if (!textMesh.Exists()) textMesh = GetGameObject().GetComponentInChildren<engine::TextLabel>();
  // On initialisation the label wins: a differing `text` is overwritten by what the label shows.
  if (engine::TextLabel* label = textMesh.Get(); label != nullptr && label->GetText() != text) {
    _previousText = label->GetText();
    text = label->GetText();
  }
  if (!_selectable.Exists()) _selectable = GetComponent<engine::Selectable>();
  // Zero means "not taken yet". Without this test a Refresh during a press would take the shrunken
  // scale as the resting one, and the widget would get smaller with each such round.
  if (_initialScale == engine::Vector3(0.0f, 0.0f, 0.0f)) _initialScale = GetTransform().LocalScale();
  _materialEffects.clear();
  for (engine::MaterialEffect* effect : GetGameObject().GetComponentsInChildren<engine::MaterialEffect>()) {
    _materialEffects.emplace_back(effect);
  }
}

void ClickableBehavior::UpdateText() {
  Init();
  engine::TextLabel* label = textMesh.Get();
  // Skips the write when the label already shows `text`.
  if (label == nullptr || label->GetText() == text) return;
  label->SetText(text);
  _previousText = text;
}

void ClickableBehavior::Update() {
  if (engine::Selectable* selectable = _selectable.Get()) {
    // _isEnabled is the look last applied, so a switch runs once per change of the selectable and
    // not on each frame.
    if (selectable->Interactable() && !_isEnabled) {
      Enable();
    } else if (!selectable->Interactable() && _isEnabled) {
      Disable();
    }
  }
  // _previousText is the last text both sides agreed on. If label and _previousText are "A" and
  // code sets `text` to "B", the label still equals _previousText, so "B" survives until
  // UpdateText pushes it. If the label becomes "C", it matches neither and `text` takes "C".
  if (engine::TextLabel* label = textMesh.Get()) {
    // Somebody else wrote the label: `text` follows it.
    if (label->GetText() != text && label->GetText() != _previousText) {
      text = label->GetText();
      _previousText = text;
    }
  }
}

void ClickableBehavior::Press() {
  _isPress = true;
  if (!IsGamePlaying()) return;
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  engine::Transform& transform = GetTransform();
  // Ends the tween still running on this transform, so a press and a release do not pull the scale
  // in two directions.
  tweens.KillTarget(&transform, true);
  // Disable comes through here too, and by then its selectable is non-interactable, which picks
  // the disabled factor. The target derives from the resting scale, not the current one, so
  // repeated presses do not compound: a resting 2 with factor 0.95 goes to 1.9 each time.
  const float factor = IsInteractable() ? EffectiveShrinkScale() : EffectiveDisabledScale();
  engine::TransformTweens::Scale(tweens, transform, _initialScale * factor, EffectiveDuration()).SetUpdate(true);
}

void ClickableBehavior::Release() {
  _isPress = false;
  if (!IsGamePlaying()) return;
  engine::TweenManager& tweens = engine::EngineTweens::Current();
  engine::Transform& transform = GetTransform();
  tweens.KillTarget(&transform, true);
  engine::TransformTweens::Scale(tweens, transform, _initialScale, EffectiveDuration()).SetUpdate(true);
}

void ClickableBehavior::Enable() {
  Init();
  if (_isEnabled) return;
  // The selectable changes before _isEnabled and the look, so IsInteractable already gives the new
  // answer to whatever runs below.
  if (engine::Selectable* selectable = _selectable.Get()) selectable->SetInteractable(true);
  _isEnabled = true;
  Release();
  EnableColors();
  RecordChanges();
}

void ClickableBehavior::Disable() {
  Init();
  if (!_isEnabled) return;
  // Must come before Press, which asks IsInteractable to choose between the shrink and the
  // disabled scale.
  if (engine::Selectable* selectable = _selectable.Get()) selectable->SetInteractable(false);
  _isEnabled = false;
  Press();
  DisableColors();
  RecordChanges();
}

void ClickableBehavior::EnableColors() {
  for (const engine::Handle<engine::MaterialEffect>& handle : _materialEffects) {
    engine::MaterialEffect* effect = handle.Get();
    // A handle whose effect is gone gives null, and dynamic_cast of null is null, so it falls
    // through both branches. Greyscale effects in another mode are left as they are.
    if (auto* grey = dynamic_cast<engine::GreyscaleEffect*>(effect)) {
      if (grey->mode == engine::GreyscaleMode::Greyscale) grey->SetEnabled(false);
    } else if (auto* shine = dynamic_cast<engine::ShineEffect*>(effect)) {
      shine->SetEnabled(true);
    }
  }
}

void ClickableBehavior::DisableColors() {
  for (const engine::Handle<engine::MaterialEffect>& handle : _materialEffects) {
    engine::MaterialEffect* effect = handle.Get();
    if (auto* grey = dynamic_cast<engine::GreyscaleEffect*>(effect)) {
      if (grey->mode == engine::GreyscaleMode::Greyscale) grey->SetEnabled(true);
    } else if (auto* shine = dynamic_cast<engine::ShineEffect*>(effect)) {
      shine->SetEnabled(false);
    }
  }
}

engine::Selectable* ClickableBehavior::GetSelectable() const { return _selectable.Get(); }

bool ClickableBehavior::IsInteractable() const {
  const engine::Selectable* selectable = _selectable.Get();
  // A widget without a selectable counts as interactable, so it still reacts to the pointer.
  return selectable == nullptr || selectable->Interactable();
}

void ClickableBehavior::OnPointerDown(engine::PointerEventData&) {
  if (IsInteractable()) Press();
}

void ClickableBehavior::OnPointerUp(engine::PointerEventData&) {
  // Without this test, lifting the pointer over a disabled widget would tween it back to full size
  // while it is still grey.
  if (IsInteractable()) Release();
}

void ClickableBehavior::OnPointerExit(engine::PointerEventData&) {
  // Leaving the widget ends the press look even though the pointer is still down.
  if (IsInteractable()) Release();
}

void ClickableBehavior::OnPointerClick(engine::PointerEventData&) {
  if (!IsInteractable()) return;
  GameData* data = gameData();
  // Missing game data or a missing setting counts as vibration off.
  if (data == nullptr || !data->vibrationEnabled.Exists() || !data->vibrationEnabled->value()) return;
  engine::Services::Current().HapticsOutput().Play(engine::HapticKind::Selection);
}

}  // namespace vesk
