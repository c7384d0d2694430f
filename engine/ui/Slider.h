#pragma once
// A value between `MinValue()` and `MaxValue()` (0 and 1 by default), shown
// left to right: the fill rectangle spans the anchors 0..normalised value and
// the handle sits at the normalised value. Every change made through the
// setters (or by pressing and dragging across the slider's rectangle while
// interactable) clamps, rounds with whole numbers, and calls
// `onValueChanged` when the value changed.
//
// Thread: main thread only.

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider final : public Selectable {
 public:
  Slider() : Selectable({PointerEventKind::Drag}) {}

  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  CallbackList<float> onValueChanged;

  float Value() const { return _value; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);
  float MinValue() const { return _minValue; }
  float MaxValue() const { return _maxValue; }
  // These keep the value inside the new range (notifying when it moves).
  void SetMinValue(float value);
  void SetMaxValue(float value);
  bool WholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool whole);

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

  static void DeclareFields(FieldListBuilder& f);

 protected:
  void OnEnable() override;

 private:
  float Clamped(float value) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& data);

  float _minValue = 0.0f;
  float _maxValue = 1.0f;
  bool _wholeNumbers = false;
  float _value = 0.0f;
};

}  // namespace engine
