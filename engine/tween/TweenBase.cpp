/*
 * Moves a playhead through a delay and a number of loops and fires callbacks on the way. Advance
 * feeds in clock steps and the controls jump; apart from Advance's shortcut, moves go through
 * GotoFull, which starts the tween if needed, stores the new point, renders it and then calls
 * back. _fullPosition, _loopIndex, _position and isComplete describe one point and must change
 * together. A callback may kill the tween, so killed is tested again before going on.
 */
#include "engine/tween/TweenBase.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

double TweenBase::FullDuration() const {
  const int loops = EffectiveLoops();
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(_duration) * loops;
}

// The result is -1 or at least 1, which the loops - 1 in GotoFull relies on: a setting of 0 gives
// 1, and -5 gives -1 for a root tween with a length.
int TweenBase::EffectiveLoops() const {
  if (_loops < 0) return (_parent != nullptr || _duration <= 0.0f) ? 1 : -1;
  return std::max(1, _loops);
}

const TweenBase::ColdState& TweenBase::NoColdState() {
  static const ColdState none;
  return none;
}

void TweenBase::Invoke(const TweenCallbackPtr& callback) {
  if (!callback || !callback->action) return;
  const TweenCallbackPtr keep = callback;
  // From here on only keep is used, because the action may reset the member that callback refers
  // to.
  if (!keep->owner.IsAlive()) return;
  try {
    keep->action();
  } catch (const std::exception& e) {
    Log::Error(std::string("A tween callback threw: ") + e.what());
  } catch (...) {
    Log::Error("A tween callback threw an unknown exception");
  }
}

bool TweenBase::EnsureStarted(bool callbacks) {
  if (_flags.killed) return false;
  if (_flags.started) return true;
  // Set before Startup and onStart run, so a control called from inside them does not start the
  // tween twice.
  _flags.started = true;
  Startup();
  if (callbacks) Invoke(ColdView().onStart);
  return !_flags.killed;
}

void TweenBase::Advance(float dt) {
  if (_flags.killed || !_flags.isPlaying) return;
  if (!TargetAlive()) {
    _manager->KillInternal(*this, false);
    return;
  }
  if (!(dt >= 0.0f)) dt = 0.0f;  // a negative or NaN clock step moves nothing
  // Only forward play consumes the delay, and the excess goes into the first step: with a delay of
  // 1, 0.75 elapsed and a step of 0.5, playing begins with 0.25.
  if (!_flags.isBackwards && _elapsedDelay < _delay) {
    _elapsedDelay += dt;
    if (_elapsedDelay < _delay) return;
    dt = _elapsedDelay - _delay;
    _elapsedDelay = _delay;
  }
  if (_flags.isBackwards && _flags.started && _fullPosition <= 0.0) {
    _flags.isPlaying = false;
    return;
  }
  if (!EnsureStarted(true)) return;
  // onPlay waits for this point so that it follows the delay and onStart. Its handler may pause
  // the tween, hence the second test of isPlaying.
  if (_flags.playPending) {
    _flags.playPending = false;
    Invoke(ColdView().onPlay);
    if (_flags.killed || !_flags.isPlaying) return;
  }
  const double target = _fullPosition + (_flags.isBackwards ? -static_cast<double>(dt) : static_cast<double>(dt));
  // The common case, a forward step that stays inside the current loop, skips
  // the loop arithmetic of GotoFull; the outcome is the same.
  if (!_flags.isBackwards && _duration > 0.0f && std::isfinite(_duration) && !_flags.isComplete) {
    const double loopStart = static_cast<double>(_duration) * _loopIndex;
    // The end is excluded: with a length of 2 in loop 1, target 3.5 gives position 1.5, but 4 goes
    // to GotoFull, which handles the loop change.
    if (target >= loopStart && target < loopStart + _duration) {
      const int loop = _loopIndex;
      const float from = _position;
      _fullPosition = target;
      _position = static_cast<float>(target - loopStart);
      Render(loop, from, loop, _position, true, true);
      if (_flags.killed) return;
      if (_onUpdate) Invoke(_onUpdate);
      return;
    }
  }
  GotoFull(target, !_flags.isBackwards, true);
}

void TweenBase::GotoFull(double position, bool forward, bool callbacks, bool completeLoop) {
  if (!EnsureStarted(callbacks)) return;
  const int loops = EffectiveLoops();
  const bool infinite = loops < 0;
  // A length that is not a finite positive number (a speed-based length from
  // a NaN value, say) plays as no length at all.
  if (!std::isfinite(_duration) || _duration < 0.0f) _duration = 0.0f;
  const float d = _duration;
  const int oldLoop = _loopIndex;
  const float oldPos = _position;
  const bool wasComplete = _flags.isComplete;
  const bool wasAtStart = oldLoop == 0 && oldPos <= 0.0f && !wasComplete;

  int newLoop = 0;
  float newPos = 0.0f;
  bool complete = false;
  if (!(position > 0.0)) position = 0.0;
  if (d <= 0.0f) {
    // No length: any forward move completes at once, any backward one rewinds.
    newLoop = infinite ? 0 : loops - 1;
    // Start and end share position 0 here, so isComplete alone tells them apart, and a backward
    // move clears it.
    complete = forward;
    position = 0.0;
  } else if (completeLoop && infinite) {
    // Complete passes an infinite position in this case, so the end is taken from the current
    // loop: length 2 in loop 3 ends at 8.
    newLoop = oldLoop;
    newPos = d;
    complete = true;
    position = static_cast<double>(d) * (oldLoop + 1);
  } else {
    const double full = FullDuration();
    // The end belongs to the last loop, not to the start of one more: length 2 with 3 loops at
    // position 7 becomes 6, loop 2, position 2.
    if (!infinite && position >= full) {
      position = full;
      newLoop = loops - 1;
      newPos = d;
      complete = true;
    } else {
      // Length 2 at position 5 gives loop 2, position 1. The cap keeps the cast within int and
      // leaves room for the oldLoop + 1 above.
      const double loop = std::floor(position / d);
      newLoop = static_cast<int>(std::min(loop, static_cast<double>(std::numeric_limits<int>::max() - 1)));
      newPos = std::clamp(static_cast<float>(position - loop * d), 0.0f, d);
    }
  }

  _loopIndex = newLoop;
  _position = newPos;
  _fullPosition = position;
  _flags.isComplete = complete;
  Render(oldLoop, oldPos, newLoop, newPos, forward, callbacks);
  // A silent move stops here, so even one that reaches the end neither fires onComplete nor
  // auto-kills the tween.
  if (_flags.killed || !callbacks) return;

  Invoke(_onUpdate);
  if (_flags.killed) return;
  if (forward) {
    // Completion ends a loop without raising the index, hence the extra one: a jump from loop 0 to
    // the end of 3 loops gives 2 - 0 + 1 = 3 steps.
    int steps = newLoop - oldLoop + ((complete && !wasComplete) ? 1 : 0);
    // A huge clock step over a tiny infinite loop must not stall the frame.
    steps = std::min(steps, 1000);
    for (int i = 0; i < steps && ColdView().onStepComplete; ++i) {
      Invoke(ColdView().onStepComplete);
      if (_flags.killed) return;
    }
  }
  const bool root = _parent == nullptr;
  if (forward && complete && !wasComplete) {
    // Cleared before onComplete, so that a Restart made by the handler stands. Such a restart also
    // clears isComplete, which spares the tween from the auto-kill below. A nested tween is left
    // alive for its sequence.
    if (root) _flags.isPlaying = false;
    Invoke(ColdView().onComplete);
    if (_flags.killed) return;
    if (root && _flags.autoKill && _flags.isComplete) _manager->KillInternal(*this, false);
  } else if (!forward && position <= 0.0 && !wasAtStart) {
    if (root) _flags.isPlaying = false;
    Invoke(ColdView().onRewind);
  }
}

bool TweenBase::AtStart() const { return _fullPosition <= 0.0 && !_flags.isComplete; }

void TweenBase::Play() {
  if (_flags.killed || _parent != nullptr || _flags.isPlaying) return;
  // There is nothing left to play in the current direction: a started backward tween is at its
  // start, or a forward one is complete.
  if (_flags.isBackwards ? (_flags.started && AtStart()) : _flags.isComplete) return;
  _flags.isPlaying = true;
  _flags.playPending = true;
}

// Turning a tween that is already playing changes only its direction; onPlay is not fired again.
void TweenBase::PlayForward() {
  if (_flags.killed || _parent != nullptr) return;
  _flags.isBackwards = false;
  if (_flags.isComplete || _flags.isPlaying) return;
  _flags.isPlaying = true;
  _flags.playPending = true;
}

void TweenBase::PlayBackwards() {
  if (_flags.killed || _parent != nullptr) return;
  _flags.isBackwards = true;
  // A complete tween that was kept alive passes this test and plays back from its end.
  if (!_flags.started || AtStart() || _flags.isPlaying) return;
  _flags.isPlaying = true;
  _flags.playPending = true;
}

void TweenBase::Pause() {
  if (_flags.killed || _parent != nullptr) return;
  _flags.isPlaying = false;
}

void TweenBase::TogglePause() {
  if (_flags.killed || _parent != nullptr) return;
  if (_flags.isPlaying) {
    Pause();
  } else {
    Play();
  }
}

void TweenBase::Complete() {
  if (_flags.killed || _parent != nullptr || _flags.isComplete) return;
  if (!TargetAlive()) {
    _manager->KillInternal(*this, false);
    return;
  }
  // Counts the delay as spent, so playing on later does not wait for it.
  _elapsedDelay = _delay;
  GotoFull(FullDuration(), true, true, true);
}

void TweenBase::Rewind(bool includeDelay) {
  if (_flags.killed || _parent != nullptr) return;
  // Must be read before the playhead moves. A tween still waiting in its delay counts as moved
  // when the delay is reset too, so onRewind fires for it.
  const bool wasAtStart = AtStart() && (!includeDelay || _elapsedDelay <= 0.0f);
  if (_flags.started && TargetAlive()) GotoFull(0.0, false, false);
  if (_flags.killed) return;
  OnRewound();
  _flags.isPlaying = false;
  _flags.isBackwards = false;
  _flags.isComplete = false;
  _loopIndex = 0;
  _position = 0.0f;
  _fullPosition = 0.0;
  _elapsedDelay = includeDelay ? 0.0f : _delay;
  _flags.playPending = true;
  // Comes last, after the state is reset, so a handler can start the tween again and have that
  // stick.
  if (!wasAtStart) Invoke(ColdView().onRewind);
}

// Unlike Rewind, this fires no onRewind. The started flag stays set, so onStart does not fire a
// second time, while onPlay does.
void TweenBase::Restart(bool includeDelay, float changeDelayTo) {
  if (_flags.killed || _parent != nullptr) return;
  if (changeDelayTo >= 0.0f) _delay = changeDelayTo;
  if (_flags.started && TargetAlive()) GotoFull(0.0, false, false);
  if (_flags.killed) return;
  OnRewound();
  _flags.isBackwards = false;
  _flags.isComplete = false;
  _loopIndex = 0;
  _position = 0.0f;
  _fullPosition = 0.0;
  _elapsedDelay = includeDelay ? 0.0f : _delay;
  _flags.isPlaying = true;
  _flags.playPending = true;
}

void TweenBase::GotoSeconds(float seconds, bool andPlay) {
  if (_flags.killed || _parent != nullptr) return;
  const double target = seconds > 0.0f ? seconds : 0.0;
  _elapsedDelay = _delay;
  // Direction follows from where the playhead is now; an equal position counts as forward, which
  // completes a tween without length.
  GotoFull(target, target >= _fullPosition, false);
  if (_flags.killed) return;
  if (andPlay) {
    Play();
  } else {
    _flags.isPlaying = false;
  }
}

// With length 2, 3 loops and the playhead at 5, all loops give 5 / 6 and the current loop gives
// 0.5. Without length the answer is 0 or 1, by completion.
float TweenBase::ElapsedPercentage(bool includeLoops) const {
  if (includeLoops && EffectiveLoops() >= 0) {
    const double full = FullDuration();
    if (full <= 0.0) return _flags.isComplete ? 1.0f : 0.0f;
    return static_cast<float>(std::clamp(_fullPosition / full, 0.0, 1.0));
  }
  if (_duration <= 0.0f) return _flags.isComplete ? 1.0f : 0.0f;
  return std::clamp(_position / _duration, 0.0f, 1.0f);
}

float TweenBase::ElapsedDirectionalPercentage() const {
  const float p = ElapsedPercentage(false);
  // Odd loops run backward: a quarter of the way through loop 1 gives 0.75.
  if (_loopKind == LoopKind::Yoyo && (_loopIndex & 1) != 0) return 1.0f - p;
  return p;
}

int TweenBase::CompletedLoops() const {
  // The index stays on the last loop at completion, 2 for 3 loops, so the count comes from the
  // loop setting instead.
  if (_flags.isComplete) return std::max(1, EffectiveLoops());
  return _loopIndex;
}

}  // namespace engine
