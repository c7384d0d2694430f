/*
 * Keeps a number within a range and mirrors it in the anchors of the fill and handle rectangles.
 * Pointer input becomes a fraction of the slider's width, then a value, and ends in Set like the
 * other setters, which clamps, stores, redraws and then notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"

namespace engine {

void Slider::DeclareFields(FieldListBuilder& f) {
  Selectable::DeclareFields(f);
  f.Add("fillRect", &Slider::fillRect);
  f.Add("handleRect", &Slider::handleRect);
  f.Add("minValue", &Slider::_minValue);
  f.Add("maxValue", &Slider::_maxValue);
  f.Add("wholeNumbers", &Slider::_wholeNumbers);
  f.Add("value", &Slider::_value);
}

float Slider::Clamped(float value) const {
  const float low = std::min(_minValue, _maxValue);
  const float high = std::max(_minValue, _maxValue);
  // NaN is caught first because it would pass through std::clamp and never compare equal in Set.
  // Ordering the bounds above lets a reversed range work.
  float clamped = std::isnan(value) ? low : std::clamp(value, low, high);
  if (_wholeNumbers) clamped = std::round(clamped);
  return clamped;
}

void Slider::Set(float value, bool notify) {
  const float next = Clamped(value);
  if (next == _value) {
    // The value can stay while the range changes: 5 of 10 becomes 5 of 20, and the handle must go
    // from 0.5 to 0.25.
    UpdateVisuals();
    return;
  }
  _value = next;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(_value);
}

float Slider::NormalizedValue() const {
  if (_maxValue == _minValue) return 0.0f;
  // Also holds for a reversed range: minimum 10, maximum 0 and value 2 give 0.8.
  return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(_minValue + (_maxValue - _minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetMinValue(float value) {
  _minValue = value;
  Set(_value, true);
}

void Slider::SetMaxValue(float value) {
  _maxValue = value;
  Set(_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
  _wholeNumbers = whole;
  Set(_value, true);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float normalized = NormalizedValue();
  // Only the x anchors change; the y anchors and the anchored position stay as laid out.
  if (RectTransform* fill = fillRect.Get()) fill->SetAnchors({0.0f, fill->AnchorMin().y}, {normalized, fill->AnchorMax().y});
  if (RectTransform* handle = handleRect.Get()) {
    handle->SetAnchors({normalized, handle->AnchorMin().y}, {normalized, handle->AnchorMax().y});
  }
}

void Slider::SetFromPointer(const PointerEventData& data) {
  const RectTransform* rect = GetRectTransform();
  if (rect == nullptr) return;
  Vector2 local;
  if (!RectTransform::ScreenPointToLocalPointInRectangle(*rect, data.position, local)) return;
  const Rect area = rect->GetRect();
  if (area.width == 0.0f) return;
  // Local x counts from the pivot, so the left edge is subtracted: 50 in an area from -100 to 100
  // gives 0.75. Dragging past an end is clamped to that end.
  SetNormalizedValue((local.x - area.xMin()) / area.width);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (IsActiveAndEnabled() && IsInteractable()) SetFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (IsActiveAndEnabled() && IsInteractable()) SetFromPointer(data);
}

}  // namespace engine
