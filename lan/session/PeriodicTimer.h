#pragma once
// A timer on the library's pool threads that calls its tick every `interval`
// from Start to Stop. The next tick is armed before the current one runs, so
// a slow tick does not delay the following ones and ticks may overlap. Stop
// (any thread) cancels pending ticks; a tick already running finishes.

#include <chrono>
#include <functional>
#include <memory>

namespace lan {

class PeriodicTimer {
 public:
  using Tick = std::function<void()>;

  PeriodicTimer(std::chrono::milliseconds interval, Tick tick);
  ~PeriodicTimer();

  PeriodicTimer(const PeriodicTimer&) = delete;
  PeriodicTimer& operator=(const PeriodicTimer&) = delete;

  // Nothing when already started.
  void Start();
  void Stop();
  bool IsRunning() const;

  // Calls `work` once on a pool thread after `delay`.
  static void After(std::chrono::milliseconds delay, std::function<void()> work);

  struct State;  // shared with the armed wait

 private:
  std::shared_ptr<State> _state;
};

}  // namespace lan
