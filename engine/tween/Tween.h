#pragma once
// A handle to a tween, sequence or delayed call of a TweenManager. Cheap to
// copy; it never owns the tween. Once the tween is killed (or the manager is
// gone) every query answers "not there" and every setting and control does
// nothing. Settings return the handle so they chain. The handle must not
// outlive its manager. Main thread only.
//
// Defaults of a new tween: ease OutQuad (Ease::DefaultKind), update kind
// Normal on scaled time, auto-kill on, one loop, no delay, playing.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/tween/EaseKind.h"
#include "engine/tween/LoopKind.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/UpdateKind.h"

namespace engine {

class AnimationCurve;
class TweenManager;
class TweenBase;

class Tween {
 public:
  Tween() = default;

  // --- identity and queries ---
  // The tween exists: not killed (a complete tween that is not auto-killed is
  // still alive).
  bool IsActive() const;
  // Alive and neither complete nor killed.
  bool IsRunning() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsBackwards() const;
  // Started once: its delay is over and its start values were captured.
  bool IsInitialized() const;
  bool IsSequence() const;
  bool IsNested() const;
  std::string_view Id() const;
  const void* TargetKey() const;
  float Delay() const;
  // Seconds of one loop, or of all loops (infinity for infinite loops).
  float Duration(bool includeLoops = true) const;
  // Seconds played after the delay, in the current loop or over all loops.
  float Elapsed(bool includeLoops = true) const;
  // Fraction 0..1 of the current loop, or of all loops (infinite loops: of the
  // current loop), played.
  float ElapsedPercentage(bool includeLoops = true) const;
  // Fraction of the current loop measured from the start value: in the
  // backward loops of a Yoyo it falls from 1 to 0.
  float ElapsedDirectionalPercentage() const;
  int Loops() const;
  int CompletedLoops() const;

  // --- settings (before the tween starts unless said otherwise) ---
  Tween& SetId(std::string_view id);
  Tween& SetTarget(TweenTarget target);
  Tween& SetDelay(float seconds);
  // `loops` -1 repeats forever (inside a sequence: once, with a warning).
  Tween& SetLoops(int loops, LoopKind kind = LoopKind::Restart);
  // `Unset` means the default ease, OutQuad.
  Tween& SetEase(EaseKind kind);
  // Back: overshoot; Flash: number of flashes.
  Tween& SetEase(EaseKind kind, float overshoot);
  // Elastic: amplitude and period (fraction of the duration); Flash: number of
  // flashes and decay (-1..1).
  Tween& SetEase(EaseKind kind, float amplitudeOrOvershoot, float period);
  // A curve of the caller's own mapping 0..1 time to 0..1 change; sets
  // `INTERNAL_Custom`.
  Tween& SetEase(std::function<float(float)> curve);
  // An engine curve over 0..1 time; the tween keeps its own copy.
  Tween& SetEase(const AnimationCurve& curve);
  Tween& SetUpdate(UpdateKind kind, bool ignoreTimeScale = false);
  Tween& SetUpdate(bool ignoreTimeScale);
  Tween& SetAutoKill(bool autoKill = true);
  // The end value is added to the start value captured when the tween starts.
  Tween& SetRelative(bool relative = true);
  // The given duration is a speed in value units (degrees for rotations) per
  // second; the duration becomes distance / speed when the tween starts.
  Tween& SetSpeedBased(bool speedBased = true);
  // Runs from the end value (relative to the current value when `relative`) to
  // the current value; the target shows the origin at once. Value and
  // rotation tweens only.
  Tween& From(bool relative = false);
  // Rounds written values to whole units. Value, punch and shake tweens only.
  Tween& SetSnapping(bool snapping = true);

  // Callbacks replace the previous one of their kind. An `owner` that is gone
  // keeps its callback from being called.
  Tween& OnStart(std::function<void()> action, TweenTarget owner = {});   // once, after the delay
  Tween& OnPlay(std::function<void()> action, TweenTarget owner = {});    // after the delay, and on each resume
  Tween& OnUpdate(std::function<void()> action, TweenTarget owner = {});  // every update, the last included
  Tween& OnStepComplete(std::function<void()> action, TweenTarget owner = {});  // end of each loop
  Tween& OnComplete(std::function<void()> action, TweenTarget owner = {});      // after the last update
  Tween& OnRewind(std::function<void()> action, TweenTarget owner = {});  // Rewind, or backwards back at the start

  // --- controls (a nested tween is controlled through its sequence) ---
  void Play();
  void PlayForward();
  void PlayBackwards();
  void Pause();
  void TogglePause();
  // Jumps to the end value and fires the completion (an infinite tween ends
  // its current loop).
  void Complete();
  // Back to the start values, paused; the delay plays again when `includeDelay`.
  void Rewind(bool includeDelay = true);
  // Rewind and play. `changeDelayTo` >= 0 replaces the delay; the delay is
  // otherwise kept.
  void Restart(bool includeDelay = true, float changeDelayTo = -1.0f);
  // Removes the tween; with `complete` it first jumps to its end values and
  // fires its completion. Safe from inside the tween's own callbacks.
  void Kill(bool complete = false);
  // Moves to `seconds` after the delay (all loops), firing no callbacks.
  void Goto(float seconds, bool andPlay = false);

  bool operator==(const Tween& other) const = default;

 protected:
  Tween(TweenManager* manager, std::uint32_t slot, std::uint32_t generation)
      : _manager(manager), _slot(slot), _generation(generation) {}
  TweenBase* Resolve() const;
  // The tween when it may still be configured or controlled by itself.
  TweenBase* ResolveRoot() const;

  TweenManager* _manager = nullptr;
  std::uint32_t _slot = 0;
  std::uint32_t _generation = 0;

  friend class TweenManager;
  friend class Sequence;
};

}  // namespace engine
