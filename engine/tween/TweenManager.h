#pragma once
// Owns every tween, sequence and delayed call of one engine context and
// advances them. The frame loop calls Update once per update kind in its
// phases (Normal after routines, Late after the late-update hooks, Fixed in
// each fixed step); Manual tweens move only through ManualUpdate. There is no
// process-wide state: each manager is independent. Main thread only.
//
// Tweens created during an update are first advanced by the next update of
// their kind. Killed tweens are freed once no update or callback of this
// manager is running, so killing from inside a callback is safe.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/RotateKind.h"
#include "engine/tween/ScrambleKind.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenQuery.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/UpdateKind.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class TweenBase;

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Pre-sizes storage for this many live tweens and sequences; more are still
  // accepted (storage grows). Never shrinks.
  void SetCapacity(int tweens, int sequences);
  int TweenCapacity() const { return _tweenCapacity; }
  int SequenceCapacity() const { return _sequenceCapacity; }

  // Advances the tweens of `kind` that are not nested: each by the scaled or
  // the unscaled step (seconds), as the tween asks.
  void Update(UpdateKind kind, float scaledDeltaTime, float unscaledDeltaTime);
  void ManualUpdate(float deltaTime, float unscaledDeltaTime) {
    Update(UpdateKind::Manual, deltaTime, unscaledDeltaTime);
  }

  // --- creation ---
  // The shortcut mechanism: a tween of a value read by `getter` and written by
  // `setter`, driving `target` (which gives the tween its key for queries and
  // its liveness). Engine models build their shortcut tweens on this.
  template <class T>
  Tween To(TweenTarget target, std::function<T()> getter, std::function<void(const T&)> setter,
           const T& endValue, float duration) {
    auto tween = std::make_unique<ValueTween<T>>(*this, std::move(getter), std::move(setter), endValue,
                                                 duration);
    tween->_target = std::move(target);
    return Register(std::move(tween));
  }
  template <class T>
  Tween To(std::function<T()> getter, std::function<void(const T&)> setter, const T& endValue,
           float duration) {
    return To<T>(TweenTarget{}, std::move(getter), std::move(setter), endValue, duration);
  }
  // Virtual tweens: values from `from` to `to` handed to `onValue`.
  Tween Virtual(float from, float to, float duration, std::function<void(float)> onValue);
  Tween Virtual(const Vector2& from, const Vector2& to, float duration,
                std::function<void(const Vector2&)> onValue);
  Tween Virtual(const Vector3& from, const Vector3& to, float duration,
                std::function<void(const Vector3&)> onValue);
  Tween Virtual(const Color& from, const Color& to, float duration, std::function<void(const Color&)> onValue);
  // A rotation read and written as a quaternion, toward `endEuler` degrees in
  // the given mode (the transform rotation shortcuts are built on it).
  Tween Rotate(TweenTarget target, std::function<Quaternion()> getter,
               std::function<void(const Quaternion&)> setter, const Vector3& endEuler, float duration,
               RotateKind mode = RotateKind::Fast);
  // Punch and shake of a 3-vector around its value at the start, ending there
  // (see VibrationTween). Shakes are seeded from the manager's own sequence,
  // so a run repeats exactly.
  Tween Punch(TweenTarget target, std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
              const Vector3& strength, float duration, int vibrato = 10, float elasticity = 1.0f);
  Tween Shake(TweenTarget target, std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
              float duration, const Vector3& strength, int vibrato = 10, float randomness = 90.0f,
              bool fadeOut = true);
  // Reveals `endValue` over the text read by `getter` (see TextTween).
  // Speed-based text tweens take characters per second.
  Tween Text(TweenTarget target, std::function<std::string()> getter,
             std::function<void(const std::string&)> setter, std::string endValue, float duration,
             bool richText = true, ScrambleKind scramble = ScrambleKind::None, std::string scrambleChars = {});
  // Calls `action` after `delay` seconds, on unscaled time when
  // `ignoreTimeScale`. A delayed call is a tween of no length whose completion
  // is the action: completing it (also by a kill with completion) calls it.
  Tween DelayedCall(float delay, std::function<void()> action, bool ignoreTimeScale,
                    TweenTarget owner = {});
  Sequence CreateSequence();
  // Gives a value tween of T a new end value (ValueTween::ChangeEndValue);
  // false when the tween is gone or is not a value tween of T.
  template <class T>
  static bool ChangeEndValue(const Tween& tween, const T& endValue, bool snapStartValue) {
    auto* value = dynamic_cast<ValueTween<T>*>(tween.Resolve());
    return value != nullptr && value->ChangeEndValue(endValue, snapStartValue);
  }

  // --- queries (nested tweens are not reached) ---
  // Any live tween or delayed call matches; with `playingOnly`, only playing ones.
  bool IsTweening(const TweenQuery& query, bool playingOnly = false) const;
  bool IsTweeningId(std::string_view id, bool playingOnly = false) const {
    return IsTweening(TweenQuery::ById(id), playingOnly);
  }
  bool IsTweeningTarget(const void* target, bool playingOnly = false) const {
    return IsTweening(TweenQuery::ByTarget(target), playingOnly);
  }
  // Live matches in creation order.
  std::vector<Tween> Find(const TweenQuery& query) const;
  int TotalCount() const;
  int PlayingCount() const;

  // --- controls on every match; each returns the number of tweens acted on ---
  // Kill with `complete`: the matches jump to their end values and fire their
  // completion, then are removed; tweens of the same selection started by
  // those completions are completed and killed too, so nothing matching
  // survives the call.
  int Kill(const TweenQuery& query, bool complete = false);
  int KillById(std::string_view id, bool complete = false) { return Kill(TweenQuery::ById(id), complete); }
  int KillTarget(const void* target, bool complete = false) {
    return Kill(TweenQuery::ByTarget(target), complete);
  }
  int KillAll(bool complete = false) { return Kill(TweenQuery::All(), complete); }
  int Play(const TweenQuery& query);
  int PlayForward(const TweenQuery& query);
  int PlayBackwards(const TweenQuery& query);
  int Pause(const TweenQuery& query);
  int TogglePause(const TweenQuery& query);
  int Complete(const TweenQuery& query);
  int Rewind(const TweenQuery& query, bool includeDelay = true);
  int Restart(const TweenQuery& query, bool includeDelay = true, float changeDelayTo = -1.0f);

  // --- used by the handles and the tweens ---
  TweenBase* Resolve(std::uint32_t slot, std::uint32_t generation) const;
  Tween HandleOf(const TweenBase& tween) const;
  void KillInternal(TweenBase& tween, bool complete);
  void SetUpdateKind(TweenBase& tween, UpdateKind kind);
  // Takes `child` out of the update lists; false (with a warning) when it
  // cannot be nested in `sequence`.
  bool Nest(TweenBase& sequence, TweenBase& child);

  // Keeps killed tweens alive while an update, control or callback of this
  // manager runs.
  class Busy {
   public:
    explicit Busy(TweenManager& manager) : _manager(manager) { ++_manager._busy; }
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    TweenManager& _manager;
  };

 private:
  struct Slot {
    std::unique_ptr<TweenBase> tween;
    std::uint32_t generation = 1;
  };

  Tween Register(std::unique_ptr<TweenBase> tween);
  Sequence RegisterSequence(std::unique_ptr<TweenBase> tween);
  void Track(TweenBase& tween);
  void List(TweenBase& tween);
  bool Matches(const TweenBase& tween, const TweenQuery& query) const;
  std::vector<TweenBase*> Snapshot(const TweenQuery& query) const;
  template <class Op>
  int ForEachMatch(const TweenQuery& query, Op op);
  void Cleanup();

  std::vector<Slot> _slots;
  std::vector<std::uint32_t> _freeSlots;
  std::vector<TweenBase*> _lists[kUpdateKindCount];
  std::vector<std::unique_ptr<TweenBase>> _graveyard;
  std::uint64_t _nextSerial = 1;
  std::uint32_t _randomSeed = 0x2545F491u;  // seeds shakes and text scrambles
  int _busy = 0;
  int _tweenCapacity = 0;
  int _sequenceCapacity = 0;
  int _liveTweens = 0;
  int _liveSequences = 0;

  friend class Busy;
};

}  // namespace engine
