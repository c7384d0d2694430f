/*
 * Drives coroutines through their waits using one state record per started routine. Start runs the
 * first step at once; each wait then reaches Suspend through detail::SuspendRoutine, which records
 * what is awaited and which nested coroutine to continue, and the two frame walks call Resume when
 * the wait is over. Finish is the one place where a coroutine is destroyed. Records of finished
 * routines stay in the lists while _walking is above zero, and Compact later removes them and
 * recycles their slots, so walks can index the lists while routines start and stop others.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Rounding slack when comparing accumulated time sums with a wait's end.
constexpr double kTimeSlack = 1e-9;
}  // namespace

// --- Routine's coroutine plumbing ---

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  // After a failure the parent is not continued: control falls back to RoutineScheduler::Resume,
  // which sees the failed flag and finishes the whole chain from its root.
  if (promise.parent && promise.state && !promise.state->failed) {
    promise.state->leaf = promise.parent;
    return promise.parent;
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  promise_type& promise = child.promise();
  promise.parent = parent;
  // The whole chain of nested routines shares one state, and leaf moves to the child so that the
  // next Resume continues the innermost coroutine rather than the root.
  promise.state = parent.promise().state;
  if (promise.state) promise.state->leaf = child;
  return child;
}

void Routine::promise_type::unhandled_exception() {
  const Object* context = nullptr;
  if (state) {
    // Set before logging, because both the final awaiter and Resume decide by this flag whether
    // the chain goes on.
    state->failed = true;
    if (state->owned) context = Object::Resolve(state->owner);
  }
  try {
    // Rethrows the exception being handled, only to reach its message; both handlers below swallow
    // it, so it does not leave the coroutine.
    throw;
  } catch (const std::exception& error) {
    Log::Error(error.what(), context);
  } catch (...) {
    Log::Error("Unknown exception", context);
  }
}

bool RoutineHandle::IsRunning() const {
  Engine* engine = Engine::Current();
  return engine != nullptr && engine->Routines().IsRunning(*this);
}

void detail::SuspendRoutine(Routine::Handle handle, RoutineWait wait, double seconds,
                            std::function<bool()> condition) {
  RoutineState* state = handle.promise().state;
  assert(state != nullptr && "a routine waits only after it was started");
  state->leaf = handle;
  Engine::Current()->Routines().Suspend(*state, wait, seconds, std::move(condition));
}

// --- Scheduler ---

RoutineScheduler::RoutineScheduler(Engine& engine) : _engine(engine) {}

RoutineScheduler::~RoutineScheduler() {
  StopAll();
  Compact();
}

RoutineScheduler& RoutineScheduler::Current() {
  Engine* engine = Engine::Current();
  assert(engine != nullptr);
  return engine->Routines();
}

RoutineState& RoutineScheduler::Allocate() {
  std::uint32_t index;
  if (!_freeSlots.empty()) {
    index = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(_slots.size());
    // Records are held by pointer, so the addresses kept in promises and lists survive growth of
    // _slots.
    _slots.push_back(std::make_unique<RoutineState>());
    _slots.back()->index = index;
  }
  RoutineState& state = *_slots[index];
  state.live = true;
  state.running = false;
  state.stopped = false;
  state.failed = false;
  state.wait = RoutineWait::None;
  state.condition = nullptr;
  return state;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner) {
  if (routine.IsEmpty()) return {};
  RoutineState& state = Allocate();
  state.root = routine.Release();
  state.root.promise().state = &state;
  state.leaf = state.root;
  state.owned = owner != nullptr;
  state.owner = owner ? owner->Id() : ObjectId{};
  if (owner) ++owner->_routineCount;
  _active.push_back(&state);
  ++_running;
  // Built before Resume, since a routine that ends in its first step may have its slot recycled
  // there. The handle then holds generation 1 while the slot is at 2, and IsRunning answers false.
  const RoutineHandle handle(state.index, state.generation);
  Resume(state);
  return handle;
}

void RoutineScheduler::Suspend(RoutineState& state, RoutineWait wait, double seconds,
                               std::function<bool()> condition) {
  const Time& time = _engine.GetTime();
  state.wait = wait;
  // IsReady compares this with the current frame: a wait begun in frame 10 is ready in frame 11 at
  // the earliest, even for zero seconds.
  state.waitFrame = time.FrameCount();
  state.condition = std::move(condition);
  switch (wait) {
    case RoutineWait::ScaledSeconds: state.until = time.TimeSinceStart() + seconds; break;
    case RoutineWait::RealSeconds: state.until = time.RealtimeSinceStartup() + seconds; break;
    case RoutineWait::EndOfFrame: _endOfFrame.push_back(&state); break;
    default: break;
  }
}

void RoutineScheduler::Resume(RoutineState& state) {
  state.running = true;
  // Cleared first because the coroutine sets its next wait through Suspend while resume() is still
  // on the stack.
  state.wait = RoutineWait::None;
  state.leaf.resume();
  state.running = false;
  // A routine stopped during its own step is destroyed only here, once its frame is no longer
  // executing. The failed flag is needed besides done(), as a failing nested routine leaves the
  // root suspended.
  if (state.stopped || state.failed || state.root.done()) Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
  if (!state.live) return;
  // Cleared before destroy(), whose destructors of local variables may call back into the
  // scheduler; a second stop of this routine then does nothing.
  state.live = false;
  state.stopped = true;
  state.condition = nullptr;
  if (state.root) {
    state.root.destroy();
    state.root = {};
  }
  state.leaf = {};
  if (state.owned) {
    // Resolve finds the owner by id, so an owner that no longer exists is skipped and its count
    // left alone.
    if (auto* owner = dynamic_cast<Behaviour*>(Object::Resolve(state.owner))) --owner->_routineCount;
  }
  --_running;
  _finished.push_back(&state);
  if (_walking == 0) Compact();
}

void RoutineScheduler::StopState(RoutineState& state) {
  if (!state.live || state.stopped) return;
  state.stopped = true;
  // A running routine ends when it next suspends (Resume finishes it).
  if (!state.running) Finish(state);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (handle.IsNone() || handle._index >= _slots.size()) return;
  RoutineState& state = *_slots[handle._index];
  // A handle from an earlier use of the slot has an older generation, so it cannot stop the slot's
  // present routine.
  if (state.generation != handle._generation) return;
  StopState(state);
}

void RoutineScheduler::StopAllOwnedBy(Behaviour& owner) {
  const ObjectId id = owner.Id();
  ++_walking;
  // The owner's count lets the loop end early. A routine stopping itself keeps the count up until
  // it finishes, so the loop then runs to the end.
  for (std::size_t i = 0; i < _active.size() && owner._routineCount > 0; ++i) {
    RoutineState* state = _active[i];
    if (state->live && state->owned && state->owner == id) StopState(*state);
  }
  --_walking;
  if (_walking == 0) Compact();
}

void RoutineScheduler::StopAll() {
  ++_walking;
  for (std::size_t i = 0; i < _active.size(); ++i) StopState(*_active[i]);
  --_walking;
  if (_walking == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (handle.IsNone() || handle._index >= _slots.size()) return false;
  const RoutineState& state = *_slots[handle._index];
  return state.generation == handle._generation && state.live && !state.stopped;
}

// Counts routines not yet finished, so one that was stopped during its own step still counts here
// although IsRunning already answers false.
std::size_t RoutineScheduler::RunningCount() const { return _running; }

bool RoutineScheduler::IsReady(RoutineState& state) {
  const Time& time = _engine.GetTime();
  if (state.waitFrame >= time.FrameCount()) return false;
  switch (state.wait) {
    case RoutineWait::NextFrame: return true;
    // Without the slack, ten steps of 0.1 sum to just under 1.0 and a one-second wait would last a
    // frame too long.
    case RoutineWait::ScaledSeconds: return time.TimeSinceStart() + kTimeSlack >= state.until;
    case RoutineWait::RealSeconds: return time.RealtimeSinceStartup() + kTimeSlack >= state.until;
    case RoutineWait::Until:
    case RoutineWait::While: {
      bool holds = false;
      bool threw = true;
      const Object* context = state.owned ? Object::Resolve(state.owner) : nullptr;
      GuardedCall(context, [&] {
        holds = state.condition();
        threw = false;
      });
      if (threw) {
        // A condition that throws ends its routine; the caller sees live cleared and leaves it
        // alone.
        state.failed = true;
        Finish(state);
        return false;
      }
      return state.wait == RoutineWait::Until ? holds : !holds;
    }
    default: return false;
  }
}

void RoutineScheduler::ResumeFrameWaits() {
  ++_walking;
  // Fixed up front: routines started during the walk are appended past count and have already run
  // their first step.
  const std::size_t count = _active.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState& state = *_active[i];
    if (!state.live || state.stopped || state.running) continue;
    if (state.wait == RoutineWait::None || state.wait == RoutineWait::EndOfFrame) continue;
    if (state.owned && !Object::Exists(state.owner)) {
      StopState(state);
      continue;
    }
    // live is tested again because evaluating the condition may have finished this routine.
    if (IsReady(state) && state.live) Resume(state);
  }
  --_walking;
  if (_walking == 0) Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
  ++_walking;
  // Waits begun during the walk land in the emptied _endOfFrame and so wait for the next frame.
  // Swapping also keeps both buffers' capacity.
  _endOfFrameWalk.swap(_endOfFrame);
  for (RoutineState* state : _endOfFrameWalk) {
    if (!state->live || state->stopped || state->running || state->wait != RoutineWait::EndOfFrame) continue;
    if (state->owned && !Object::Exists(state->owner)) {
      StopState(*state);
      continue;
    }
    Resume(*state);
  }
  _endOfFrameWalk.clear();
  --_walking;
  if (_walking == 0) Compact();
}

void RoutineScheduler::Compact() {
  if (_finished.empty()) return;
  std::erase_if(_active, [](const RoutineState* state) { return !state->live; });
  // Stale entries must go before the slots are freed, or a reused record could be resumed through
  // its predecessor's entry.
  std::erase_if(_endOfFrame, [](const RoutineState* state) { return !state->live; });
  for (RoutineState* state : _finished) {
    // Outdates the old handles. On wraparound 4294967295 becomes 0, which means no routine, so 1
    // is used instead.
    if (++state->generation == 0) state->generation = 1;
    _freeSlots.push_back(state->index);
  }
  _finished.clear();
}

}  // namespace engine
