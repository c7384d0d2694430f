#pragma once
// An on/off selectable: a click while interactable flips it and notifies.

#include "engine/core/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle final : public Selectable {
 public:
  Toggle() : Selectable({PointerEventKind::Click}) {}

  // Called with the new state after each change made through SetIsOn or a click.
  CallbackList<bool> onValueChanged;

  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on) {
    if (on == _isOn) return;
    _isOn = on;
    onValueChanged.Invoke(_isOn);
  }
  void SetIsOnWithoutNotify(bool on) { _isOn = on; }

  void OnPointerClick(PointerEventData&) override {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!_isOn);
  }

  static void DeclareFields(FieldListBuilder& f) {
    Selectable::DeclareFields(f);
    f.Add("isOn", &Toggle::_isOn);
  }

 private:
  bool _isOn = true;
};

}  // namespace engine
