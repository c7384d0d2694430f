#pragma once
// Frame-stepped routines as C++20 coroutines. A function returning Routine
// may co_await the waits of RoutineWaits.h or another Routine (which then
// runs nested to its end, its first step synchronously). Starting a routine
// (Behaviour::StartRoutine, RoutineScheduler::Start) runs it synchronously up
// to its first wait; the scheduler resumes it in the frame phase its wait
// belongs to. An exception escaping a routine is logged and ends it (with
// any routine it was nested in); the frame goes on.
//
// A Routine object owns its coroutine until it is started or awaited;
// destroying an unstarted Routine destroys the coroutine unrun.

#include <coroutine>
#include <utility>

namespace engine {

class RoutineScheduler;
struct RoutineState;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    // The running routine this coroutine belongs to (set when started or
    // awaited); null before.
    RoutineState* state = nullptr;
    // The routine awaiting this one, when nested.
    std::coroutine_handle<> parent;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception();
  };

  // Awaiting a routine runs it nested: the awaiting routine goes on when it ends.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool IsEmpty() const { return !_handle; }
  NestedAwaiter operator co_await() const& noexcept { return NestedAwaiter{_handle}; }
  NestedAwaiter operator co_await() const&& noexcept { return NestedAwaiter{_handle}; }

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle handle) : _handle(handle) {}
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle Release() { return std::exchange(_handle, {}); }

  Handle _handle;
};

}  // namespace engine
