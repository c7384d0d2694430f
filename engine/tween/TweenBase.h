#pragma once
// The timeline shared by value tweens, sequences and delayed calls: delay,
// loops, direction, play state, callbacks and identity. Owned by the
// TweenManager that created it; game code reaches it only through Tween and
// Sequence handles. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopKind.h"
#include "engine/tween/TweenPlayFlags.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/UpdateKind.h"

namespace engine {

class TweenManager;
class SequenceTween;

// A callback with the owner whose liveness gates it. Held through a shared
// pointer so a callback that replaces itself while it runs stays alive until
// it returns, and so calling it never allocates.
struct TweenCallback {
  std::function<void()> action;
  TweenTarget owner;
};
using TweenCallbackPtr = std::shared_ptr<const TweenCallback>;

class TweenBase {
 public:
  explicit TweenBase(TweenManager& manager) : _manager(&manager) {}
  virtual ~TweenBase() = default;
  TweenBase(const TweenBase&) = delete;
  TweenBase& operator=(const TweenBase&) = delete;

  virtual bool IsSequence() const { return false; }
  // Turns a value tween around (see Tween::From); false for kinds without a
  // value to start from.
  virtual bool ApplyFrom(bool /*relative*/) { return false; }
  // Rounds written values to whole units; false for kinds that cannot.
  virtual bool ApplySnapping(bool /*snapping*/) { return false; }

  // Length of one loop in seconds (for a speed-based tween: the speed until it
  // starts, then the computed length).
  float Duration() const { return _duration; }
  // Length of all loops in seconds; infinity for infinite loops.
  double FullDuration() const;
  // Loops as played: inside a sequence, or without length, an infinite count
  // plays once.
  int EffectiveLoops() const;

  // Advances a root tween by `dt` seconds of its own clock (scaled or not).
  void Advance(float dt);
  // Moves the playhead to `position` seconds after the delay (all loops),
  // rendering values and firing callbacks when `callbacks` is set. Starts the
  // tween first when it has not started. `completeLoop` ends an infinite tween
  // at the end of its current loop.
  void GotoFull(double position, bool forward, bool callbacks, bool completeLoop = false);

  // Captures start values and fires the start callbacks; false when the
  // tween was killed meanwhile.
  bool EnsureStarted(bool callbacks);

  // Controls; the caller keeps the manager busy (TweenManager::Busy) around
  // them, since callbacks may run. Nested tweens are not controlled alone.
  void Play();
  void PlayForward();
  void PlayBackwards();
  void Pause();
  void TogglePause();
  void Complete();
  void Rewind(bool includeDelay);
  void Restart(bool includeDelay, float changeDelayTo);
  void GotoSeconds(float seconds, bool andPlay);

  float ElapsedPercentage(bool includeLoops) const;
  float ElapsedDirectionalPercentage() const;
  int CompletedLoops() const;
  bool TargetAlive() const { return _target.IsAlive(); }
  // Recomputes _plainStep; called after a change of what it sums up.
  void Reconfigure() {
    _plainStep = !_target.alive && _ease != EaseKind::INTERNAL_Custom && _loopKind != LoopKind::Incremental &&
                 PlainWrite();
  }

  // Calls a callback unless its owner is gone; an exception escaping it is
  // logged and swallowed so the update goes on.
  static void Invoke(const TweenCallbackPtr& callback);

  // --- state, read and written by the manager and the handles ---
  // What an ordinary frame never reads comes first, so that the fields a frame
  // does read (from _parent on, followed by those of the tween's kind, like
  // the value tween's start, change and setter) form one short run of bytes.
  struct ColdState {
    TweenCallbackPtr onStepComplete, onComplete, onStart, onPlay, onRewind;
    std::function<float(float)> curve;  // used with EaseKind::INTERNAL_Custom
    std::string id;
  };
  // Made on first use: most tweens never get a callback, an id or a curve,
  // and without it a tween is one heap block, so many running tweens lie
  // close together in memory.
  std::unique_ptr<ColdState> _cold;
  // For setting one of its parts: makes the cold state when there is none.
  ColdState& Cold() {
    if (!_cold) _cold = std::make_unique<ColdState>();
    return *_cold;
  }
  // For reading: an empty cold state when none was made.
  const ColdState& ColdView() const { return _cold ? *_cold : NoColdState(); }
  static const ColdState& NoColdState();
  TweenManager* _manager;
  std::uint64_t _serial = 0;  // creation order, for deterministic group operations
  std::uint32_t _slot = 0;
  std::uint8_t _listedIn = 0;  // bit per UpdateKind list holding this root
  bool _hasId = false;
  int _loops = 1;

  SequenceTween* _parent = nullptr;  // set while nested in a sequence
  TweenPlayFlags _flags;
  // The frame step of a kind that can show a forward step inside the current
  // loop without the general path (see Advance); it returns false, having
  // changed nothing, when the step needs the general path. Null for kinds
  // that always take it.
  bool (*_stepInLoop)(TweenBase& tween, float dt) = nullptr;

  double _fullPosition = 0.0;
  float _position = 0.0f;  // inside the current loop, 0.._duration
  int _loopIndex = 0;
  float _duration = 0.0f;
  float _delay = 0.0f;
  float _elapsedDelay = 0.0f;
  float _overshoot = Ease::DefaultOvershoot;
  float _period = Ease::DefaultPeriod;
  EaseKind _ease = Ease::DefaultKind;
  LoopKind _loopKind = LoopKind::Restart;
  UpdateKind _updateKind = UpdateKind::Normal;
  bool _speedBased = false;
  bool _relative = false;
  // Set while the tween has none of what the in-loop step otherwise asks
  // about for every write: a target with a liveness query, a custom curve,
  // incremental loops, and what its kind adds (see PlainWrite). Kept by
  // Reconfigure, which runs when the manager registers the tween and after
  // every change of one of these through a handle.
  bool _plainStep = false;

  TweenCallbackPtr _onUpdate;
  TweenTarget _target;

 protected:
  // True when the kind writes its value without options of its own to check
  // (see _plainStep); it calls Reconfigure when one of them changes.
  virtual bool PlainWrite() const { return false; }
  // Captures the start values (and, speed-based, fixes the duration).
  virtual void Startup() {}
  // Shows the state at (toLoop, toPos), coming from (fromLoop, fromPos).
  virtual void Render(int fromLoop, float fromPos, int toLoop, float toPos, bool forward,
                      bool callbacks) = 0;
  // Called on Rewind and Restart before the playhead goes back to 0.
  virtual void OnRewound() {}

  // What Advance checks before its in-loop shortcut: true when `dt` (already
  // clamped) is a forward step that stays inside the current loop of a
  // started, playing tween past its delay; `target` and `loopStart` are then
  // the new playhead and the start of the loop. Reads only; the target's
  // liveness is left to the caller.
  bool StepsInLoop(float dt, double& target, double& loopStart) const {
    if (!_flags.RunningStep()) return false;
    if (_elapsedDelay < _delay) return false;
    target = _fullPosition + static_cast<double>(dt);
    loopStart = static_cast<double>(_duration) * _loopIndex;
    // Also true only for a finite positive length (the loop index is never
    // negative): with a length of zero or less the range is empty, and with
    // a NaN or infinite one a bound is NaN or infinite and fails a compare.
    return target >= loopStart && target < loopStart + _duration;
  }

  // `ranCurve` tells whether a custom curve, which is user code, ran.
  float EvaluateEase(float fraction, bool& ranCurve) const {
    ranCurve = _ease == EaseKind::INTERNAL_Custom && _cold && _cold->curve;
    return ranCurve ? _cold->curve(fraction) : Ease::Evaluate(_ease, fraction, _overshoot, _period);
  }
  float EvaluateEase(float fraction) const {
    bool ranCurve;
    return EvaluateEase(fraction, ranCurve);
  }
  bool AtStart() const;
  // The position on the timeline shown in loop `loop` at time `pos`: mirrored
  // in the backward loops of a Yoyo.
  float TimelineAt(int loop, float pos) const {
    if (_loopKind == LoopKind::Yoyo && (loop & 1) != 0) return _duration - pos;
    return pos;
  }

  friend class SequenceTween;
};

}  // namespace engine
