/*
 * Implements the handle that callers hold in place of a tween. Each call looks the tween up again
 * through its manager, slot and generation, so a handle whose tween is gone reads as neutral
 * values and ignores changes. Queries and setters also reach nested tweens, but playback control
 * goes through ResolveRoot and leaves a tween inside a sequence alone, as its parent drives it.
 * Setters return the handle itself for chaining, and those that shape the timeline take effect
 * only before the tween starts.
 */
#include "engine/tween/Tween.h"

#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/TweenBase.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// An empty action gives null, so passing an empty function to one of the On methods removes the
// callback set before.
TweenCallbackPtr MakeCallback(std::function<void()> action, TweenTarget owner) {
  if (!action) return nullptr;
  return std::make_shared<const TweenCallback>(TweenCallback{std::move(action), std::move(owner)});
}

}  // namespace

// A default-made handle has no manager and resolves to null. The generation tells this tween from
// a later one in the same slot.
TweenBase* Tween::Resolve() const { return _manager ? _manager->Resolve(_slot, _generation) : nullptr; }

// Returns null for nested tweens as well as dead ones, which turns the playback calls below into
// no-ops for both.
TweenBase* Tween::ResolveRoot() const {
  TweenBase* t = Resolve();
  return (t != nullptr && t->_parent == nullptr) ? t : nullptr;
}

bool Tween::IsActive() const { return Resolve() != nullptr; }

// Means not yet complete, so a paused tween also counts as running; IsPlaying tells the two apart.
bool Tween::IsRunning() const {
  const TweenBase* t = Resolve();
  return t != nullptr && !t->_flags.isComplete;
}

bool Tween::IsPlaying() const {
  const TweenBase* t = Resolve();
  // A nested tween reports false even while its sequence plays, because it does not advance by
  // itself.
  return t != nullptr && t->_flags.isPlaying && t->_parent == nullptr;
}

bool Tween::IsComplete() const {
  const TweenBase* t = Resolve();
  return t != nullptr && t->_flags.isComplete;
}

bool Tween::IsBackwards() const {
  const TweenBase* t = Resolve();
  return t != nullptr && t->_flags.isBackwards;
}

bool Tween::IsInitialized() const {
  const TweenBase* t = Resolve();
  return t != nullptr && t->_flags.started;
}

bool Tween::IsSequence() const {
  const TweenBase* t = Resolve();
  return t != nullptr && t->IsSequence();
}

bool Tween::IsNested() const {
  const TweenBase* t = Resolve();
  return t != nullptr && t->_parent != nullptr;
}

// The view does not own its characters, so copy them if they must outlast the tween or a later
// SetId.
std::string_view Tween::Id() const {
  const TweenBase* t = Resolve();
  return (t != nullptr && t->_hasId) ? std::string_view(t->ColdView().id) : std::string_view();
}

const void* Tween::TargetKey() const {
  const TweenBase* t = Resolve();
  return t != nullptr ? t->_target.key : nullptr;
}

float Tween::Delay() const {
  const TweenBase* t = Resolve();
  return t != nullptr ? t->_delay : 0.0f;
}

// Three loops of 2 seconds give 2 without loops and 6 with them.
float Tween::Duration(bool includeLoops) const {
  const TweenBase* t = Resolve();
  if (t == nullptr) return 0.0f;
  return includeLoops ? static_cast<float>(t->FullDuration()) : t->_duration;
}

// The position lies within the current loop, while the full position counts the loops already
// played.
float Tween::Elapsed(bool includeLoops) const {
  const TweenBase* t = Resolve();
  if (t == nullptr) return 0.0f;
  return includeLoops ? static_cast<float>(t->_fullPosition) : t->_position;
}

float Tween::ElapsedPercentage(bool includeLoops) const {
  const TweenBase* t = Resolve();
  return t != nullptr ? t->ElapsedPercentage(includeLoops) : 0.0f;
}

float Tween::ElapsedDirectionalPercentage() const {
  const TweenBase* t = Resolve();
  return t != nullptr ? t->ElapsedDirectionalPercentage() : 0.0f;
}

// SetLoops does not store 0, so it cannot be the source of a 0 here; a dead handle gives one.
int Tween::Loops() const {
  const TweenBase* t = Resolve();
  return t != nullptr ? t->_loops : 0;
}

int Tween::CompletedLoops() const {
  const TweenBase* t = Resolve();
  return t != nullptr ? t->CompletedLoops() : 0;
}

// Assigning replaces an earlier id, and even an empty id marks the tween as having one.
Tween& Tween::SetId(std::string_view id) {
  if (TweenBase* t = Resolve()) {
    t->Cold().id.assign(id);
    t->_hasId = true;
  }
  return *this;
}

Tween& Tween::SetTarget(TweenTarget target) {
  if (TweenBase* t = Resolve()) {
    t->_target = std::move(target);
    // Reconfigure comes after the new value is stored, here and in the loop and ease setters, so
    // that it works from the new settings.
    t->Reconfigure();
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Ignored once started. Negative and NaN delays become 0.
  if (TweenBase* t = Resolve(); t != nullptr && !t->_flags.started) t->_delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopKind kind) {
  if (TweenBase* t = Resolve(); t != nullptr && !t->_flags.started) {
    // Any negative count becomes -1 and 0 becomes 1: -3 gives -1, 0 gives 1 and 4 stays 4.
    t->_loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    t->_loopKind = kind;
    t->Reconfigure();
  }
  return *this;
}

// Leaves the overshoot and period as they were, so values set by the longer overloads still hold.
Tween& Tween::SetEase(EaseKind kind) {
  if (TweenBase* t = Resolve()) {
    t->_ease = kind == EaseKind::Unset ? Ease::DefaultKind : kind;
    t->Reconfigure();
  }
  return *this;
}

Tween& Tween::SetEase(EaseKind kind, float overshoot) {
  if (TweenBase* t = Resolve()) {
    t->_ease = kind == EaseKind::Unset ? Ease::DefaultKind : kind;
    t->_overshoot = overshoot;
    t->Reconfigure();
  }
  return *this;
}

Tween& Tween::SetEase(EaseKind kind, float amplitudeOrOvershoot, float period) {
  // The second value is stored as the overshoot whichever meaning the ease gives it.
  if (TweenBase* t = Resolve()) {
    t->_ease = kind == EaseKind::Unset ? Ease::DefaultKind : kind;
    t->_overshoot = amplitudeOrOvershoot;
    t->_period = period;
    t->Reconfigure();
  }
  return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
  if (TweenBase* t = Resolve()) {
    // The curve is tested before it is moved away on the next line; the other order would test an
    // emptied function. An empty curve selects the default ease.
    t->_ease = curve ? EaseKind::INTERNAL_Custom : Ease::DefaultKind;
    t->Cold().curve = std::move(curve);
    t->Reconfigure();
  }
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  // Copied once, so later edits to the caller's curve do not reach the tween, and shared, so
  // copies of the lambda use the same curve.
  auto copy = std::make_shared<const AnimationCurve>(curve);
  return SetEase([copy](float t) { return copy->Evaluate(t); });
}

Tween& Tween::SetUpdate(UpdateKind kind, bool ignoreTimeScale) {
  if (TweenBase* t = Resolve()) {
    t->_flags.ignoreTimeScale = ignoreTimeScale;
    // The update kind is changed through the manager, unlike the time scale flag, which is written
    // directly.
    _manager->SetUpdateKind(*t, kind);
  }
  return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  // Changes the time scale flag alone and keeps the update kind.
  if (TweenBase* t = Resolve()) t->_flags.ignoreTimeScale = ignoreTimeScale;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (TweenBase* t = Resolve()) t->_flags.autoKill = autoKill;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  // Takes effect only before the start, like the delay and loops.
  if (TweenBase* t = Resolve(); t != nullptr && !t->_flags.started) t->_relative = relative;
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  // Sequences are left out: their duration comes from the timeline and cannot be read as a speed.
  if (TweenBase* t = Resolve(); t != nullptr && !t->_flags.started && !t->IsSequence()) t->_speedBased = speedBased;
  return *this;
}

Tween& Tween::From(bool relative) {
  if (TweenBase* t = Resolve(); t != nullptr && !t->_flags.started) {
    // Logged when a live, unstarted tween does not support From; a dead or started one is ignored
    // without a message.
    if (!t->ApplyFrom(relative)) Log::Warning("From applies to value and rotation tweens only");
  }
  return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
  // Unlike From, this may be called after the start, and no result is reported.
  if (TweenBase* t = Resolve()) t->ApplySnapping(snapping);
  return *this;
}

// Each On method holds a single callback, so a second call replaces the first. The owner is stored
// beside the action.
Tween& Tween::OnStart(std::function<void()> action, TweenTarget owner) {
  if (TweenBase* t = Resolve()) t->Cold().onStart = MakeCallback(std::move(action), std::move(owner));
  return *this;
}

Tween& Tween::OnPlay(std::function<void()> action, TweenTarget owner) {
  if (TweenBase* t = Resolve()) t->Cold().onPlay = MakeCallback(std::move(action), std::move(owner));
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action, TweenTarget owner) {
  // Stored on the tween itself, while the other callbacks sit in its cold part.
  if (TweenBase* t = Resolve()) t->_onUpdate = MakeCallback(std::move(action), std::move(owner));
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> action, TweenTarget owner) {
  if (TweenBase* t = Resolve()) t->Cold().onStepComplete = MakeCallback(std::move(action), std::move(owner));
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> action, TweenTarget owner) {
  if (TweenBase* t = Resolve()) t->Cold().onComplete = MakeCallback(std::move(action), std::move(owner));
  return *this;
}

Tween& Tween::OnRewind(std::function<void()> action, TweenTarget owner) {
  if (TweenBase* t = Resolve()) t->Cold().onRewind = MakeCallback(std::move(action), std::move(owner));
  return *this;
}

void Tween::Play() {
  if (TweenBase* t = ResolveRoot()) {
    // The guard is created after the handle resolves and lives until the call below returns,
    // covering any callbacks that run inside it. The other playback methods that use it follow the
    // same order.
    TweenManager::Busy busy(*_manager);
    t->Play();
  }
}

void Tween::PlayForward() {
  if (TweenBase* t = ResolveRoot()) {
    TweenManager::Busy busy(*_manager);
    t->PlayForward();
  }
}

void Tween::PlayBackwards() {
  if (TweenBase* t = ResolveRoot()) {
    TweenManager::Busy busy(*_manager);
    t->PlayBackwards();
  }
}

void Tween::Pause() {
  // Pauses without the busy guard, unlike the calls that start or move a tween.
  if (TweenBase* t = ResolveRoot()) t->Pause();
}

void Tween::TogglePause() {
  if (TweenBase* t = ResolveRoot()) {
    TweenManager::Busy busy(*_manager);
    t->TogglePause();
  }
}

void Tween::Complete() {
  if (TweenBase* t = ResolveRoot()) {
    TweenManager::Busy busy(*_manager);
    t->Complete();
  }
}

void Tween::Rewind(bool includeDelay) {
  if (TweenBase* t = ResolveRoot()) {
    TweenManager::Busy busy(*_manager);
    t->Rewind(includeDelay);
  }
}

void Tween::Restart(bool includeDelay, float changeDelayTo) {
  if (TweenBase* t = ResolveRoot()) {
    TweenManager::Busy busy(*_manager);
    t->Restart(includeDelay, changeDelayTo);
  }
}

void Tween::Kill(bool complete) {
  // Goes through the manager, which owns the tweens. A nested tween is not killed here; it dies
  // with its sequence.
  if (TweenBase* t = ResolveRoot()) _manager->KillInternal(*t, complete);
}

void Tween::Goto(float seconds, bool andPlay) {
  if (TweenBase* t = ResolveRoot()) {
    TweenManager::Busy busy(*_manager);
    // The time is in seconds, and andPlay is passed on with it. The call goes to the root tween
    // alone, so a nested tween cannot be moved out of step with its sequence.
    t->GotoSeconds(seconds, andPlay);
  }
}

}  // namespace engine
