/*
 * Writes the chosen width and height into the rect when it wakes, then compares them every frame
 * and writes again if something else, such as a layout, has changed them.
 */
#include "ui/SizeDeltaSetter.h"

#include "engine/ui/RectTransform.h"

namespace vesk {

void SizeDeltaSetter::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("always", &SizeDeltaSetter::always);
  f.Add("changeHeight", &SizeDeltaSetter::changeHeight);
  f.Add("height", &SizeDeltaSetter::height);
  f.Add("changeWidth", &SizeDeltaSetter::changeWidth);
  f.Add("width", &SizeDeltaSetter::width);
}

// Needs a live _rectTransform, which both callers check first. An axis that is not pinned returns
// its current value, so it adds nothing to the difference in Update.
engine::Vector2 SizeDeltaSetter::TargetSize() const {
  const engine::Vector2 current = _rectTransform->SizeDelta();
  return engine::Vector2(changeWidth ? width : current.x, changeHeight ? height : current.y);
}

void SizeDeltaSetter::Wake() {
  VeskBehavior::Wake();
  _rectTransform = GetComponent<engine::RectTransform>();
  if (!_rectTransform.Exists()) return;
  _rectTransform->SetSizeDelta(TargetSize());
}

void SizeDeltaSetter::Update() {
  engine::RectTransform* rect = _rectTransform.Get();
  if (rect == nullptr) return;
  const engine::Vector2 target = TargetSize();
  const engine::Vector2 difference = target - rect->SizeDelta();
  // Compares squared lengths: 1e-10 stands for a distance of 0.00001, below which rounding noise
  // causes no write.
  if (difference.x * difference.x + difference.y * difference.y >= 1e-10f) rect->SetSizeDelta(target);
}

}  // namespace vesk
