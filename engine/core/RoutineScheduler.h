#pragma once
// Runs the routines of an engine context. A routine is owned by a Behaviour
// (stopped when that component's object leaves the active hierarchy or the
// component is destroyed) or by nobody (it runs until it ends or is stopped:
// the persistent kind). Starting, stopping and the frame walks tolerate
// routines that start or stop routines, their own included: a stopped
// routine never resumes again, and its coroutine is destroyed as soon as it
// is not running. Steady-state frames do not allocate.
//
// Thread: main thread only. Owned by the engine context.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/RoutineWaits.h"

namespace engine {

class Behaviour;
class Engine;

struct RoutineState {
  Routine::Handle root;
  std::coroutine_handle<> leaf;
  ObjectId owner;
  bool owned = false;
  RoutineWait wait = RoutineWait::None;
  double until = 0.0;
  std::function<bool()> condition;
  std::int64_t waitFrame = 0;
  std::uint32_t index = 0;
  std::uint32_t generation = 1;
  bool live = false;
  bool running = false;
  bool stopped = false;
  bool failed = false;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(Engine& engine);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  static RoutineScheduler& Current();

  // Runs `routine` up to its first wait. `owner` null: nobody's. Returns none
  // for an empty routine; a routine that ends in its first step returns a
  // handle that is no longer running.
  RoutineHandle Start(Routine routine, Behaviour* owner = nullptr);
  void Stop(RoutineHandle handle);
  void StopAllOwnedBy(Behaviour& owner);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  std::size_t RunningCount() const;

  // Frame phases (called by the engine's frame).
  void ResumeFrameWaits();
  void ResumeEndOfFrame();

 private:
  friend void detail::SuspendRoutine(Routine::Handle, RoutineWait, double, std::function<bool()>);
  friend struct Routine::promise_type;
  RoutineState& Allocate();
  void Resume(RoutineState& state);
  void Finish(RoutineState& state);
  void StopState(RoutineState& state);
  bool IsReady(RoutineState& state);
  void Compact();
  void Suspend(RoutineState& state, RoutineWait wait, double seconds, std::function<bool()> condition);

  Engine& _engine;
  std::vector<std::unique_ptr<RoutineState>> _slots;
  std::vector<std::uint32_t> _freeSlots;
  std::vector<RoutineState*> _active;
  std::vector<RoutineState*> _endOfFrame;
  std::vector<RoutineState*> _endOfFrameWalk;
  std::vector<RoutineState*> _finished;
  int _walking = 0;
  std::size_t _running = 0;
};

}  // namespace engine
