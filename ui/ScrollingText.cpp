/*
 * Runs the marquee as a chain: a press starts the tween out, its completion starts the delayed
 * tween back, and that one's completion clears the handle for the next press. Both legs are kept
 * in `_tween`, so Kill stops whichever is current. The widths and the rest position come from a
 * routine Start launches; until it has run both widths are zero and Scroll returns at once.
 */
#include "ui/ScrollingText.h"

#include "engine/core/GameObject.h"
#include "engine/core/RoutineWaits.h"
#include "engine/tween/EngineTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformTweens.h"
#include "engine/ui/TextLabel.h"

namespace vesk {

void ScrollingText::DeclareFields(engine::FieldListBuilder& f) {
  VeskBehavior::DeclareFields(f);
  f.Add("overrideSettings", &ScrollingText::overrideSettings);
  f.Add("scrollingSpeed", &ScrollingText::scrollingSpeed);
  f.Add("resetDuration", &ScrollingText::resetDuration);
  f.Add("resetDelay", &ScrollingText::resetDelay);
}

void ScrollingText::Start() {
  if (!overrideSettings) {
    scrollingSpeed = kScrollingSpeed;
    resetDuration = kResetDuration;
    resetDelay = kResetDelay;
  }
  _text = GetGameObject().GetComponentInChildren<engine::TextLabel>();
  if (!_text) return;
  _rectTransform = GetComponent<engine::RectTransform>();
  _textRectTransform = _text->GetComponent<engine::RectTransform>();
  StartRoutine(MeasureAtEndOfFrame());
}

engine::Routine ScrollingText::MeasureAtEndOfFrame() {
  // The layout has sized the label by the end of the frame.
  co_await engine::WaitForEndOfFrame{};
  // The rest position is taken only here. Refresh measures just the widths again, because the
  // label may then be in the middle of a scroll.
  if (_textRectTransform) _initialX = _textRectTransform->AnchoredPosition().x;
  Measure();
}

void ScrollingText::Measure() {
  _width = _rectTransform ? _rectTransform->SizeDelta().x : 0.0f;
  _textWidth = _textRectTransform ? _textRectTransform->SizeDelta().x : 0.0f;
}

void ScrollingText::OnPointerDown(engine::PointerEventData&) {
  if (_text && !_tween.IsActive()) Scroll();
}

void ScrollingText::Scroll() {
  if (!_text || !_textRectTransform || _width >= _textWidth) return;
  // With a box of 200, a label of 320 and a rest position of 0, the end is 0 - 120 - 10 = -130,
  // reached in 0.65 seconds at speed 200.
  const float end = _initialX - (_textWidth - _width) - kEndMargin;
  _tween = engine::RectTransformTweens::AnchorPosX(engine::EngineTweens::Current(), *_textRectTransform, end,
                                                   scrollingSpeed)
               .SetSpeedBased()
               .SetEase(engine::EaseKind::Linear)
               .OnComplete([this] { ResetScroll(); }, engine::TweenTarget::Of(*this));
}

void ScrollingText::ResetScroll() {
  if (!_textRectTransform) return;
  _tween = engine::RectTransformTweens::AnchorPosX(engine::EngineTweens::Current(), *_textRectTransform, _initialX,
                                                   resetDuration)
               .SetDelay(resetDelay)
               .OnComplete([this] { Kill(); }, engine::TweenTarget::Of(*this));
}

void ScrollingText::Kill() {
  _tween.Kill(false);
  _tween = {};
}

void ScrollingText::Refresh() {
  if (!_text) return;
  Measure();
  // The leg must stop before x is reset, or its next step would move the label away again.
  Kill();
  if (_textRectTransform) {
    engine::Vector2 position = _textRectTransform->AnchoredPosition();
    position.x = _initialX;
    _textRectTransform->SetAnchoredPosition(position);
  }
}

}  // namespace vesk
