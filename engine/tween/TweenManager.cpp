#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/RotationTween.h"
#include "engine/tween/SequenceTween.h"
#include "engine/tween/TextTween.h"
#include "engine/tween/VibrationTween.h"
#include "engine/tween/TweenBase.h"

namespace engine {
namespace {

// Rounds of "complete, then kill" for tweens that completions keep starting
// under the same selection; after that the rest is killed without completion.
constexpr int kKillCompletionRounds = 16;

// A tween of no length used by delayed calls; completing it calls the action.
class DelayedCallTween final : public TweenBase {
 public:
  using TweenBase::TweenBase;

 protected:
  void Render(int, float, int, float, bool, bool) override {}
};

// Tweens live apart on the heap, so a frame over many of them waits on memory
// unless the next ones are fetched while the current one runs.
constexpr size_t kPrefetchAhead = 6;

// Fetches the bytes an ordinary frame reads of a tween: the base's per-frame
// fields and those of a value tween behind them (about three cache lines
// from the parent pointer on).
void Prefetch(const TweenBase* tween) {
  const auto* bytes = reinterpret_cast<const char*>(&tween->_parent);
  __builtin_prefetch(bytes);
  __builtin_prefetch(bytes + 64);
  __builtin_prefetch(bytes + 128);
  __builtin_prefetch(bytes + 184);
}

}  // namespace

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
  // Nested tweens point at their sequences and back; drop pointers first.
  for (auto& list : _lists) list.clear();
  _graveyard.clear();
  _slots.clear();
}

TweenManager::Busy::~Busy() {
  if (--_manager._busy == 0) _manager.Cleanup();
}

void TweenManager::SetCapacity(int tweens, int sequences) {
  _tweenCapacity = std::max(_tweenCapacity, std::max(0, tweens));
  _sequenceCapacity = std::max(_sequenceCapacity, std::max(0, sequences));
  const size_t total = static_cast<size_t>(_tweenCapacity) + static_cast<size_t>(_sequenceCapacity);
  _slots.reserve(total);
  _freeSlots.reserve(total);
  _graveyard.reserve(total);
  for (auto& list : _lists) list.reserve(total);
}

void TweenManager::Update(UpdateKind kind, float scaledDeltaTime, float unscaledDeltaTime) {
  const int index = static_cast<int>(kind);
  assert(index >= 0 && index < kUpdateKindCount);
  // A negative or NaN clock step moves nothing; clamped here once rather than
  // by every tween (Advance clamps again, which changes nothing).
  const float steps[2] = {scaledDeltaTime >= 0.0f ? scaledDeltaTime : 0.0f,
                          unscaledDeltaTime >= 0.0f ? unscaledDeltaTime : 0.0f};
  const auto step = [&steps, kind](TweenBase* tween) {
    // A killed tween is skipped too: its flags fail the in-loop step and
    // Advance returns at once.
    if (tween->_parent != nullptr || tween->_updateKind != kind) return;
    const float dt = steps[tween->_flags.ignoreTimeScale ? 1 : 0];
    // Float tweens, the most common kind by far, step without the call
    // through the pointer.
    if (tween->_stepInLoop == &ValueTween<float>::StepInLoop) {
      if (ValueTween<float>::StepInLoop(*tween, dt)) return;
    } else if (tween->_stepInLoop != nullptr && tween->_stepInLoop(*tween, dt)) {
      return;
    }
    tween->Advance(dt);
  };
  {
    Busy busy(*this);
    std::vector<TweenBase*>& list = _lists[index];
    // Tweens added meanwhile wait for the next update. Callbacks may add to
    // the list (and move its storage), so each entry is read afresh.
    const size_t count = list.size();
    const size_t prefetched = count > kPrefetchAhead ? count - kPrefetchAhead : 0;
    size_t i = 0;
    for (; i < prefetched; ++i) {
      Prefetch(list[i + kPrefetchAhead]);
      step(list[i]);
    }
    for (; i < count; ++i) step(list[i]);
  }
}

Tween TweenManager::Register(std::unique_ptr<TweenBase> tween) {
  TweenBase& t = *tween;
  std::uint32_t slot;
  if (!_freeSlots.empty()) {
    slot = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(_slots.size());
    _slots.emplace_back();
  }
  _slots[slot].tween = std::move(tween);
  t._slot = slot;
  t._serial = _nextSerial++;
  t.Reconfigure();
  if (t.IsSequence()) {
    ++_liveSequences;
  } else {
    ++_liveTweens;
  }
  List(t);
  return Tween(this, slot, _slots[slot].generation);
}

Sequence TweenManager::RegisterSequence(std::unique_ptr<TweenBase> tween) {
  const Tween handle = Register(std::move(tween));
  return Sequence(this, handle._slot, handle._generation);
}

void TweenManager::List(TweenBase& tween) {
  const int index = static_cast<int>(tween._updateKind);
  const auto bit = static_cast<std::uint8_t>(1u << index);
  if ((tween._listedIn & bit) != 0) return;
  tween._listedIn |= bit;
  _lists[index].push_back(&tween);
}

TweenBase* TweenManager::Resolve(std::uint32_t slot, std::uint32_t generation) const {
  if (slot >= _slots.size()) return nullptr;
  const Slot& s = _slots[slot];
  if (s.generation != generation || !s.tween) return nullptr;
  return s.tween.get();
}

Tween TweenManager::HandleOf(const TweenBase& tween) const {
  return Tween(const_cast<TweenManager*>(this), tween._slot, _slots[tween._slot].generation);
}

namespace {

// A virtual tween keeps its current value in a shared cell that the getter
// reads and the setter writes before handing the value on.
template <class T>
Tween VirtualTween(TweenManager& manager, const T& from, const T& to, float duration,
                   std::function<void(const T&)> onValue) {
  auto cell = std::make_shared<T>(from);
  return manager.To<T>(
      [cell] { return *cell; },
      [cell, onValue = std::move(onValue)](const T& v) {
        *cell = v;
        if (onValue) onValue(v);
      },
      to, duration);
}

}  // namespace

Tween TweenManager::Virtual(float from, float to, float duration, std::function<void(float)> onValue) {
  std::function<void(const float&)> forward;
  if (onValue) forward = [onValue = std::move(onValue)](const float& v) { onValue(v); };
  return VirtualTween<float>(*this, from, to, duration, std::move(forward));
}

Tween TweenManager::Virtual(const Vector2& from, const Vector2& to, float duration,
                            std::function<void(const Vector2&)> onValue) {
  return VirtualTween<Vector2>(*this, from, to, duration, std::move(onValue));
}

Tween TweenManager::Virtual(const Vector3& from, const Vector3& to, float duration,
                            std::function<void(const Vector3&)> onValue) {
  return VirtualTween<Vector3>(*this, from, to, duration, std::move(onValue));
}

Tween TweenManager::Virtual(const Color& from, const Color& to, float duration,
                            std::function<void(const Color&)> onValue) {
  return VirtualTween<Color>(*this, from, to, duration, std::move(onValue));
}

Tween TweenManager::Rotate(TweenTarget target, std::function<Quaternion()> getter,
                           std::function<void(const Quaternion&)> setter, const Vector3& endEuler, float duration,
                           RotateKind mode) {
  auto tween = std::make_unique<RotationTween>(*this, std::move(getter), std::move(setter), endEuler, duration, mode);
  tween->_target = std::move(target);
  return Register(std::move(tween));
}

Tween TweenManager::Punch(TweenTarget target, std::function<Vector3()> getter,
                          std::function<void(const Vector3&)> setter, const Vector3& strength, float duration,
                          int vibrato, float elasticity) {
  auto tween = VibrationTween::Punch(*this, std::move(getter), std::move(setter), strength, duration, vibrato,
                                     elasticity);
  tween->_target = std::move(target);
  return Register(std::move(tween));
}

Tween TweenManager::Shake(TweenTarget target, std::function<Vector3()> getter,
                          std::function<void(const Vector3&)> setter, float duration, const Vector3& strength,
                          int vibrato, float randomness, bool fadeOut) {
  _randomSeed = _randomSeed * 1664525u + 1013904223u;
  auto tween = VibrationTween::Shake(*this, std::move(getter), std::move(setter), strength, duration, vibrato,
                                     randomness, fadeOut, _randomSeed);
  tween->_target = std::move(target);
  return Register(std::move(tween));
}

Tween TweenManager::Text(TweenTarget target, std::function<std::string()> getter,
                         std::function<void(const std::string&)> setter, std::string endValue, float duration,
                         bool richText, ScrambleKind scramble, std::string scrambleChars) {
  _randomSeed = _randomSeed * 1664525u + 1013904223u;
  auto tween = std::make_unique<TextTween>(*this, std::move(getter), std::move(setter), std::move(endValue), duration,
                                           richText, scramble, std::move(scrambleChars), _randomSeed);
  tween->_target = std::move(target);
  return Register(std::move(tween));
}

Tween TweenManager::DelayedCall(float delay, std::function<void()> action, bool ignoreTimeScale,
                                TweenTarget owner) {
  auto tween = std::make_unique<DelayedCallTween>(*this);
  tween->_delay = delay > 0.0f ? delay : 0.0f;
  tween->_flags.ignoreTimeScale = ignoreTimeScale;
  tween->_ease = EaseKind::Linear;
  tween->Cold().onComplete = std::make_shared<const TweenCallback>(TweenCallback{std::move(action), std::move(owner)});
  return Register(std::move(tween));
}

Sequence TweenManager::CreateSequence() { return RegisterSequence(std::make_unique<SequenceTween>(*this)); }

bool TweenManager::Matches(const TweenBase& tween, const TweenQuery& query) const {
  if (tween._flags.killed || tween._parent != nullptr) return false;
  if (query.id && (!tween._hasId || tween.ColdView().id != *query.id)) return false;
  if (query.matchTarget && (query.target == nullptr || tween._target.key != query.target)) return false;
  return true;
}

std::vector<TweenBase*> TweenManager::Snapshot(const TweenQuery& query) const {
  std::vector<TweenBase*> found;
  for (const Slot& slot : _slots) {
    if (slot.tween && Matches(*slot.tween, query)) found.push_back(slot.tween.get());
  }
  std::sort(found.begin(), found.end(),
            [](const TweenBase* a, const TweenBase* b) { return a->_serial < b->_serial; });
  return found;
}

bool TweenManager::IsTweening(const TweenQuery& query, bool playingOnly) const {
  for (const Slot& slot : _slots) {
    if (slot.tween && Matches(*slot.tween, query) && (!playingOnly || slot.tween->_flags.isPlaying)) return true;
  }
  return false;
}

std::vector<Tween> TweenManager::Find(const TweenQuery& query) const {
  std::vector<Tween> handles;
  for (TweenBase* tween : Snapshot(query)) handles.push_back(HandleOf(*tween));
  return handles;
}

int TweenManager::TotalCount() const { return _liveTweens + _liveSequences; }

int TweenManager::PlayingCount() const {
  int count = 0;
  for (const Slot& slot : _slots) {
    const TweenBase* t = slot.tween.get();
    if (t != nullptr && !t->_flags.killed && t->_parent == nullptr && t->_flags.isPlaying) ++count;
  }
  return count;
}

void TweenManager::KillInternal(TweenBase& tween, bool complete) {
  if (tween._flags.killed) return;
  Busy busy(*this);
  if (complete && !tween._flags.isComplete && tween.TargetAlive()) {
    tween.GotoFull(tween.FullDuration(), true, true, true);
    if (tween._flags.killed) return;
  }
  tween._flags.killed = true;
  if (tween.IsSequence()) {
    for (TweenBase* child : static_cast<SequenceTween&>(tween).Children()) {
      child->_parent = nullptr;  // lets the child be killed as a root
      KillInternal(*child, false);
    }
  }
  Slot& slot = _slots[tween._slot];
  assert(slot.tween.get() == &tween);
  ++slot.generation;
  if (tween.IsSequence()) {
    --_liveSequences;
  } else {
    --_liveTweens;
  }
  _graveyard.push_back(std::move(slot.tween));
  _freeSlots.push_back(tween._slot);
}

void TweenManager::Cleanup() {
  if (_graveyard.empty()) return;
  for (int i = 0; i < kUpdateKindCount; ++i) {
    std::vector<TweenBase*>& list = _lists[i];
    const auto bit = static_cast<std::uint8_t>(1u << i);
    std::erase_if(list, [i, bit](TweenBase* t) {
      const bool keep = !t->_flags.killed && t->_parent == nullptr && static_cast<int>(t->_updateKind) == i;
      if (!keep) t->_listedIn &= static_cast<std::uint8_t>(~bit);
      return !keep;
    });
  }
  _graveyard.clear();
}

void TweenManager::SetUpdateKind(TweenBase& tween, UpdateKind kind) {
  const int index = static_cast<int>(kind);
  if (index < 0 || index >= kUpdateKindCount) {
    Log::Warning("Unknown tween update kind " + std::to_string(index) + ": the tween uses Normal");
    kind = UpdateKind::Normal;
  }
  tween._updateKind = kind;
  if (tween._parent == nullptr && !tween._flags.killed) List(tween);
  // The entry in the old list is dropped at the next clean-up; until then the
  // update of that list skips the tween because its kind differs.
}

bool TweenManager::Nest(TweenBase& sequence, TweenBase& child) {
  if (&sequence == &child || child._flags.killed || child._parent != nullptr || child._flags.started ||
      child._fullPosition > 0.0 || sequence._flags.started || sequence._parent != nullptr) {
    Log::Warning("This tween cannot be added to the sequence: it already runs, is nested or is the sequence");
    return false;
  }
  if (child._loops < 0) Log::Warning("A tween with infinite loops inside a sequence plays its loops once");
  if (child._speedBased) {
    // The sequence lays out its timeline before anything starts, so a length
    // known only at the start cannot be placed; the given value is the length.
    Log::Warning("A speed-based tween inside a sequence uses its duration as seconds");
    child._speedBased = false;
  }
  child._parent = static_cast<SequenceTween*>(&sequence);
  // Removed from its update list at the next clean-up; skipped until then.
  return true;
}

template <class Op>
int TweenManager::ForEachMatch(const TweenQuery& query, Op op) {
  Busy busy(*this);
  int count = 0;
  for (TweenBase* tween : Snapshot(query)) {
    if (tween->_flags.killed) continue;  // killed by an earlier match's callback
    op(*tween);
    ++count;
  }
  return count;
}

int TweenManager::Kill(const TweenQuery& query, bool complete) {
  Busy busy(*this);
  int count = 0;
  for (int round = 0;; ++round) {
    const bool withCompletion = complete && round < kKillCompletionRounds;
    const int killed = ForEachMatch(query, [&](TweenBase& t) { KillInternal(t, withCompletion); });
    count += killed;
    if (killed == 0 || !withCompletion) break;
  }
  return count;
}

int TweenManager::Play(const TweenQuery& query) {
  return ForEachMatch(query, [](TweenBase& t) { t.Play(); });
}

int TweenManager::PlayForward(const TweenQuery& query) {
  return ForEachMatch(query, [](TweenBase& t) { t.PlayForward(); });
}

int TweenManager::PlayBackwards(const TweenQuery& query) {
  return ForEachMatch(query, [](TweenBase& t) { t.PlayBackwards(); });
}

int TweenManager::Pause(const TweenQuery& query) {
  return ForEachMatch(query, [](TweenBase& t) { t.Pause(); });
}

int TweenManager::TogglePause(const TweenQuery& query) {
  return ForEachMatch(query, [](TweenBase& t) { t.TogglePause(); });
}

int TweenManager::Complete(const TweenQuery& query) {
  return ForEachMatch(query, [](TweenBase& t) { t.Complete(); });
}

int TweenManager::Rewind(const TweenQuery& query, bool includeDelay) {
  return ForEachMatch(query, [includeDelay](TweenBase& t) { t.Rewind(includeDelay); });
}

int TweenManager::Restart(const TweenQuery& query, bool includeDelay, float changeDelayTo) {
  return ForEachMatch(query, [=](TweenBase& t) { t.Restart(includeDelay, changeDelayTo); });
}

}  // namespace engine
