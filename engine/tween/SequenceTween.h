#pragma once
// A timeline of nested tweens, intervals and callbacks, played as one tween.
// The sequence's own delay, loops, update kind and callbacks apply to the
// whole; nested tweens keep their own delay, loops and ease inside it. Nested
// tweens are owned by the TweenManager like every tween and die with the
// sequence. An Incremental loop kind plays a sequence like Restart; nested
// speed-based tweens take their duration as seconds. Main thread only.

#include <vector>

#include "engine/tween/TweenBase.h"

namespace engine {

class SequenceTween : public TweenBase {
 public:
  explicit SequenceTween(TweenManager& manager) : TweenBase(manager) {
    _ease = EaseKind::Linear;
  }

  bool IsSequence() const override { return true; }

  // Places `tween` at `at` seconds on the timeline; the caller has checked that
  // the tween may be nested.
  void Insert(float at, TweenBase& tween);
  void Append(TweenBase& tween) { Insert(_duration, tween); }
  float LastInsertTime() const { return _lastInsertTime; }
  void InsertCallback(float at, TweenCallbackPtr callback);
  void AppendInterval(float seconds);
  void PrependInterval(float seconds);

  const std::vector<TweenBase*>& Children() const { return _children; }

 protected:
  void Render(int fromLoop, float fromPos, int toLoop, float toPos, bool forward, bool callbacks) override;
  void OnRewound() override { _freshStart = true; }

 private:
  struct Item {
    float at = 0.0f;
    TweenBase* tween = nullptr;  // null for a callback
    TweenCallbackPtr callback;
  };

  // Moves the playhead along one loop's timeline from t0 to t1.
  void RenderSpan(float t0, float t1, bool callbacks);
  void Extend(float end);

  std::vector<Item> _items;
  std::vector<TweenBase*> _children;
  float _lastInsertTime = 0.0f;
  bool _freshStart = true;  // callbacks at the playhead's current time still fire
};

}  // namespace engine
