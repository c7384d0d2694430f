#pragma once
// The base of every pressable widget: it shrinks while pressed and springs
// back on release, plays a selection haptic on click while vibration is on,
// looks shrunk and grey while its selectable is not interactable, and keeps
// its label's text in step with `text`.
//
// Effective settings: the public duration, shrinkScale and disabledScale
// apply only while overrideSettings is true; otherwise the built-in copies
// (_duration, _shrinkScale, _disabledScale) do. Interactable means: no
// selectable, or a selectable whose own interactable flag is set (canvas
// groups above are not asked, so a flick that blocks a group does not grey
// the widget).
//
// Other code disables a widget simply by making its selectable
// non-interactable: the frame hook brings the look in line.
//
// All tweens run on unscaled time. Thread: main thread only.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerHandler.h"
#include "framework/VeskBehavior.h"

namespace engine {
class MaterialEffect;
class Selectable;
class TextLabel;
}  // namespace engine

namespace vesk {

class ClickableBehavior : public VeskBehavior, public engine::PointerHandler {
 public:
  ClickableBehavior();

  // The widget's label; the first text label among the children when unset.
  engine::Handle<engine::TextLabel> textMesh;
  // The widget's text, kept in step with the label.
  std::string text;
  bool overrideSettings = false;
  // Seconds of the press and release scale tweens.
  float duration = 0.2f;
  // Scale factors while pressed and while not interactable.
  float shrinkScale = 0.95f;
  float disabledScale = 0.95f;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Initialises once. Refresh clears the guard and initialises again.
  virtual void Init();
  virtual void Refresh();
  // Fetches the label, selectable, resting scale and material effects.
  virtual void GetElements();
  // Pushes `text` into the label.
  virtual void UpdateText();
  // The pressed look (shrink, or the disabled scale when not interactable)
  // and the resting look.
  virtual void Press();
  virtual void Release();
  // Switch the selectable's interactable state with the matching look;
  // nothing when the widget already has that state.
  virtual void Enable();
  virtual void Disable();
  // The colour look alone: greyscale effects off and shine on, or the reverse.
  virtual void EnableColors();
  virtual void DisableColors();
  // Called after every Enable and Disable that changed the state; empty here.
  virtual void RecordChanges() {}
  virtual bool IsInteractable() const;

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnPointerExit(engine::PointerEventData& data) override;
  void OnPointerClick(engine::PointerEventData& data) override;

  bool IsPressed() const { return _isPress; }
  bool IsEnabledLook() const { return _isEnabled; }
  const engine::Vector3& InitialScale() const { return _initialScale; }
  engine::Selectable* GetSelectable() const;

  float EffectiveDuration() const { return overrideSettings ? duration : _duration; }
  float EffectiveShrinkScale() const { return overrideSettings ? shrinkScale : _shrinkScale; }
  float EffectiveDisabledScale() const { return overrideSettings ? disabledScale : _disabledScale; }

 protected:
  // While the game runs, once (AwakeOnce): initialises. The enable hook
  // asks again, which then does nothing.
  void Wake() override;
  void OnEnable() override;
  void Update() override;

  static bool IsGamePlaying();
  void AwakeOnce();

  float _duration = 0.2f;
  float _shrinkScale = 0.95f;
  float _disabledScale = 0.95f;
  bool _isEnabled = true;
  bool _isPress = false;
  engine::Handle<engine::Selectable> _selectable;
  // The resting scale, taken once from the object while still zero.
  engine::Vector3 _initialScale{0.0f, 0.0f, 0.0f};
  std::string _previousText;
  std::vector<engine::Handle<engine::MaterialEffect>> _materialEffects;
  bool _hasAwake = false;
  bool _hasInit = false;
};

}  // namespace vesk
