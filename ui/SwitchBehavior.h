#pragma once
// A switch bound to a VeskBool: it mirrors the variable (reversed with
// `reverseBool`), slides its knob in 0.25 s of unscaled time, shows the on
// or off icon (restarting the icon's tween sequence when it changes to it)
// and greys itself while off. A click flips the variable. Without a
// variable it shows on.
//
// Thread: main thread only.

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "ui/SubmitBehavior.h"

namespace engine {
class Slider;
}

namespace vesk {

class VeskBool;

class SwitchBehavior : public SubmitBehavior {
 public:
  static constexpr float kSlideDuration = 0.25f;

  engine::Handle<VeskBool> smartBool;
  bool reverseBool = false;
  engine::Handle<engine::GameObject> enableIcon;
  engine::Handle<engine::GameObject> disableIcon;

  static void DeclareFields(engine::FieldListBuilder& f);

  void Init() override;
  // Binds the switch once: a slider and a variable are needed.
  virtual void SetSmartBool(VeskBool* variable);
  void OnPointerClick(engine::PointerEventData& data) override;
  // The shown state differs from the one at binding.
  bool HasBeenModified() const override { return _value != _initialValue; }

  bool Value() const { return _value; }
  engine::Slider* GetSlider() const;

 protected:
  // Brings the look in line with the variable; `init` applies it even when
  // the shown state did not change, without restarting icon sequences.
  void SetSlider(bool init);

 private:
  engine::Handle<engine::Slider> _slider;
  bool _value = false;
  bool _initialValue = false;
};

}  // namespace vesk
