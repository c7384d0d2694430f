#pragma once
// What a Routine can wait for (co_await one of these):
//   WaitForNextFrame        resumes in the next frame's Routines phase;
//   WaitForEndOfFrame       resumes in this frame's EndOfFrame phase (begun
//                           inside that phase: the next frame's), in the order
//                           the waits began;
//   WaitForSeconds{s}       scaled time: frozen at time scale 0;
//   WaitForSecondsRealtime{s} real time: runs on at time scale 0;
//   WaitUntil(f) / WaitWhile(f)  the condition is tested at once (no wait when
//                           it already holds) and then once per frame.
// Timed and conditional waits resume in the Routines phase of a later frame,
// never in the frame they began (a zero-second wait takes one frame).

#include <functional>
#include <utility>

#include "engine/core/Routine.h"

namespace engine {

enum class RoutineWait : unsigned char { None, NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Until, While };

namespace detail {
void SuspendRoutine(Routine::Handle handle, RoutineWait wait, double seconds, std::function<bool()> condition);
}

struct WaitForNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const { detail::SuspendRoutine(handle, RoutineWait::NextFrame, 0, {}); }
  void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const { detail::SuspendRoutine(handle, RoutineWait::EndOfFrame, 0, {}); }
  void await_resume() const noexcept {}
};

struct WaitForSeconds {
  double seconds = 0.0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const {
    detail::SuspendRoutine(handle, RoutineWait::ScaledSeconds, seconds, {});
  }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  double seconds = 0.0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const {
    detail::SuspendRoutine(handle, RoutineWait::RealSeconds, seconds, {});
  }
  void await_resume() const noexcept {}
};

namespace detail {
// The condition of a WaitUntil/WaitWhile, kept on the heap behind a pointer
// that the destructor clears. g++ 12 may destroy the awaiter of a co_await
// expression twice; this makes the second destruction find nothing to free.
class RoutineCondition {
 public:
  template <class F>
  explicit RoutineCondition(F&& condition) : _condition(new std::function<bool()>(std::forward<F>(condition))) {}
  RoutineCondition(RoutineCondition&& other) noexcept : _condition(std::exchange(other._condition, nullptr)) {}
  RoutineCondition(const RoutineCondition&) = delete;
  RoutineCondition& operator=(const RoutineCondition&) = delete;
  ~RoutineCondition() {
    delete _condition;
    _condition = nullptr;
  }
  bool Test() const { return _condition != nullptr && *_condition && (*_condition)(); }
  std::function<bool()> Take() { return _condition != nullptr ? std::move(*_condition) : std::function<bool()>{}; }

 private:
  std::function<bool()>* _condition;
};
}  // namespace detail

// The same g++ 12 fault destroys a lambda written inside the co_await
// expression twice as well. A lambda that owns what it captures (copies of
// shared pointers, strings, containers) must therefore be named first:
//   auto ready = [state] { return state->done; };
//   co_await WaitUntil(ready);
// Lambdas capturing by reference or capturing only plain values are safe
// inline.
struct WaitUntil {
  template <class F>
  explicit WaitUntil(F&& condition) : _condition(std::forward<F>(condition)) {}
  bool await_ready() const { return _condition.Test(); }
  void await_suspend(Routine::Handle handle) {
    detail::SuspendRoutine(handle, RoutineWait::Until, 0, _condition.Take());
  }
  void await_resume() const noexcept {}

 private:
  detail::RoutineCondition _condition;
};

struct WaitWhile {
  template <class F>
  explicit WaitWhile(F&& condition) : _condition(std::forward<F>(condition)) {}
  bool await_ready() const { return !_condition.Test(); }
  void await_suspend(Routine::Handle handle) {
    detail::SuspendRoutine(handle, RoutineWait::While, 0, _condition.Take());
  }
  void await_resume() const noexcept {}

 private:
  detail::RoutineCondition _condition;
};

}  // namespace engine
