/*
 * Lays nested tweens, gaps and callbacks on one timeline and moves a playhead along it. The insert
 * and interval methods build the item list and grow the duration; Render then turns loops and
 * positions into timeline times and passes one or more spans to RenderSpan, which drives the
 * children and fires the callbacks it crosses. Items are visited in the order they were added, or
 * in reverse when time runs backwards, and are not sorted by time. The fresh-start flag carries
 * over between spans and lets a callback at a span's exact start fire.
 */
#include "engine/tween/SequenceTween.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SequenceTween::Extend(float end) { _duration = std::max(_duration, end); }

// With a duration of 2, inserting at 1.5 a tween with delay 0.5 and full duration 1 ends at 3, so
// the duration grows to 3.
void SequenceTween::Insert(float at, TweenBase& tween) {
  // The negated test sends NaN to 0 along with negative times.
  if (!(at > 0.0f)) at = 0.0f;
  tween._parent = this;
  _items.push_back(Item{at, &tween, nullptr});
  _children.push_back(&tween);
  _lastInsertTime = at;
  const double span = static_cast<double>(tween._delay) + tween.FullDuration();
  Extend(at + static_cast<float>(span));
}

void SequenceTween::InsertCallback(float at, TweenCallbackPtr callback) {
  if (!(at > 0.0f)) at = 0.0f;
  _items.push_back(Item{at, nullptr, std::move(callback)});
  Extend(at);
}

void SequenceTween::AppendInterval(float seconds) {
  if (seconds > 0.0f) _duration += seconds;
}

void SequenceTween::PrependInterval(float seconds) {
  if (!(seconds > 0.0f)) return;
  // Callbacks move too, and the last insert time moves with them so that a later join still lines
  // up with the last tween.
  for (Item& item : _items) item.at += seconds;
  _lastInsertTime += seconds;
  _duration += seconds;
}

void SequenceTween::Render(int fromLoop, float fromPos, int toLoop, float toPos, bool forward,
                           bool callbacks) {
  const float from = TimelineAt(fromLoop, fromPos);
  const float to = TimelineAt(toLoop, toPos);
  if (fromLoop == toLoop) {
    RenderSpan(from, to, callbacks);
    return;
  }
  // Finish the loop we were in, jump to the matching end of the loop we land
  // in without callbacks (a Restart loop puts its tweens back to their start),
  // then play into it. Whole loops skipped in between are not replayed.
  if (forward) {
    const float endOfOld = TimelineAt(fromLoop, _duration);
    const float startOfNew = TimelineAt(toLoop, 0.0f);
    RenderSpan(from, endOfOld, callbacks);
    // A callback in the first span may have killed the sequence, so nothing more may be played.
    if (_flags.killed) return;
    // When both times are equal the playhead just turns round, and no jump is needed.
    if (endOfOld != startOfNew) {
      RenderSpan(endOfOld, startOfNew, false);
      _freshStart = true;  // callbacks at the start of the new loop fire again
    }
    RenderSpan(startOfNew, to, callbacks);
  } else {
    const float startOfOld = TimelineAt(fromLoop, 0.0f);
    const float endOfNew = TimelineAt(toLoop, _duration);
    RenderSpan(from, startOfOld, callbacks);
    if (_flags.killed) return;
    if (startOfOld != endOfNew) RenderSpan(startOfOld, endOfNew, false);
    RenderSpan(endOfNew, to, callbacks);
  }
}

void SequenceTween::RenderSpan(float t0, float t1, bool callbacks) {
  // Read before the forward branch clears it; a backward span leaves the flag as it is.
  const bool inclusive = _freshStart;
  if (t1 >= t0) {
    _freshStart = false;
    for (size_t i = 0; i < _items.size() && !_flags.killed; ++i) {
      const Item& item = _items[i];
      if (item.tween == nullptr) {
        // The start is excluded and the end included, so a callback at 1 fires in a span from 0.5
        // to 1 but not again from 1 to 1.5, unless the start is fresh.
        const bool crossed = (item.at > t0 || (inclusive && item.at == t0)) && item.at <= t1;
        if (callbacks && crossed) Invoke(item.callback);
        continue;
      }
      TweenBase& child = *item.tween;
      const float start = item.at + child._delay;
      const double span = child.FullDuration();
      const double end = start + span;
      if (t1 < start) continue;                                // not reached yet
      if (child._flags.started && child._flags.isComplete && t0 >= end) continue;  // already at its end
      // A playhead past the child's end is clamped to it, so a large step still completes a short
      // child.
      const double local = std::clamp(static_cast<double>(t1) - start, 0.0, span);
      child.GotoFull(local, true, callbacks);
    }
  } else {
    for (size_t i = _items.size(); i-- > 0 && !_flags.killed;) {
      const Item& item = _items[i];
      if (item.tween == nullptr) {
        // Mirrors the forward rule: a callback at 1 fires going from 1.5 to 1, but not from 1 to
        // 0.5.
        if (callbacks && item.at < t0 && item.at >= t1) Invoke(item.callback);
        continue;
      }
      TweenBase& child = *item.tween;
      if (!child._flags.started) continue;  // never reached: nothing to put back
      const float start = item.at + child._delay;
      const double span = child.FullDuration();
      const double end = start + span;
      if (t1 > end) continue;  // stays at its end
      const double local = std::clamp(static_cast<double>(t1) - start, 0.0, span);
      // The child already rests at its start, so it is not rendered again.
      if (local <= 0.0 && child._fullPosition <= 0.0 && !child._flags.isComplete) continue;
      child.GotoFull(local, false, callbacks);
    }
  }
}

}  // namespace engine
