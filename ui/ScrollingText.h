#pragma once
// A marquee for a label wider than its box: a touch scrolls the label left
// until its end shows (plus a 10-unit margin), waits, and brings it back.
// A touch while either leg runs is ignored. The tweens run on scaled game
// time. Without a label among its children it ignores touches and refreshes.
//
// Thread: main thread only.

#include "engine/core/FieldList.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerHandler.h"
#include "framework/VeskBehavior.h"

namespace engine {
class RectTransform;
class TextLabel;
}  // namespace engine

namespace vesk {

class ScrollingText : public VeskBehavior, public engine::PointerHandler {
 public:
  ScrollingText() : engine::PointerHandler({engine::PointerEventKind::Down}) {}

  // Keep the three public settings; otherwise Start replaces them by the
  // built-in ones.
  bool overrideSettings = false;
  // Canvas units per second.
  float scrollingSpeed = 200.0f;
  // Seconds of the way back.
  float resetDuration = 0.5f;
  // Seconds waited at the end before the way back.
  float resetDelay = 1.0f;

  static void DeclareFields(engine::FieldListBuilder& f);

  void OnPointerDown(engine::PointerEventData& data) override;

  // Measures the box and the label again, stops the marquee and puts the
  // label back at rest.
  virtual void Refresh();
  // The way out: to the label's end at `scrollingSpeed`, then ResetScroll.
  virtual void Scroll();
  // The way back after `resetDelay`, over `resetDuration`, then Kill.
  virtual void ResetScroll();
  // Stops the running leg without completing it.
  virtual void Kill();

  bool IsTweening() const { return _tween.IsActive(); }
  float InitialX() const { return _initialX; }

 protected:
  void Start() override;

 private:
  static constexpr float kScrollingSpeed = 200.0f;
  static constexpr float kResetDuration = 0.5f;
  static constexpr float kResetDelay = 1.0f;
  // Extra distance past the label's end, so its last letter clears the edge.
  static constexpr float kEndMargin = 10.0f;

  engine::Routine MeasureAtEndOfFrame();
  void Measure();

  engine::Handle<engine::TextLabel> _text;
  engine::Handle<engine::RectTransform> _rectTransform;
  engine::Handle<engine::RectTransform> _textRectTransform;
  float _width = 0.0f;
  float _textWidth = 0.0f;
  engine::Tween _tween;
  float _initialX = 0.0f;
};

}  // namespace vesk
