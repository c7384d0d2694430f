/*
 * Repeats a callback by re-arming one steady timer, whose state the pending waits share and keep
 * alive after the owner is gone. Each wait carries the generation it was armed with; Start and
 * Stop change that number under the mutex, so leftovers of an earlier run drop out.
 */
#include "lan/session/PeriodicTimer.h"

#include <mutex>
#include <utility>

#include <asio/steady_timer.hpp>
#include <asio/strand.hpp>

#include "lan/transport/Global.h"

namespace lan {

struct PeriodicTimer::State : std::enable_shared_from_this<State> {
  State(std::chrono::milliseconds every, Tick work)
      : interval(every), tick(std::move(work)), timer(asio::make_strand(Global::IoContext())) {}

  // The caller holds mutex, which keeps arming and cancelling apart.
  void Arm(uint64_t run) {
    timer.expires_after(interval);
    timer.async_wait([self = shared_from_this(), run](std::error_code error) {
      if (error) return;
      {
        std::lock_guard lock(self->mutex);
        // Cancelling can't recall a completion already queued without an error. After Start (1),
        // Stop (2), Start (3), a late wait of run 1 ends here instead of arming a second series.
        if (self->generation != run) return;
        self->Arm(run);
      }
      // Off the timer's strand so that overlapping ticks don't queue.
      asio::post(Global::IoContext(), [self, run] {
        {
          std::lock_guard lock(self->mutex);
          if (self->generation != run) return;
        }
        // Called without the lock, so a tick may call Start or Stop itself.
        self->tick();
      });
    });
  }

  const std::chrono::milliseconds interval;
  const Tick tick;
  std::mutex mutex;
  asio::steady_timer timer;  // behind mutex
  uint64_t generation = 0;   // bumped by Start and Stop
  bool running = false;
};

PeriodicTimer::PeriodicTimer(std::chrono::milliseconds interval, Tick tick)
    : _state(std::make_shared<State>(interval, std::move(tick))) {}

PeriodicTimer::~PeriodicTimer() { Stop(); }

void PeriodicTimer::Start() {
  std::lock_guard lock(_state->mutex);
  if (_state->running) return;
  _state->running = true;
  _state->Arm(++_state->generation);
}

void PeriodicTimer::Stop() {
  std::lock_guard lock(_state->mutex);
  if (!_state->running) return;
  _state->running = false;
  ++_state->generation;
  _state->timer.cancel();
}

bool PeriodicTimer::IsRunning() const {
  std::lock_guard lock(_state->mutex);
  return _state->running;
}

void PeriodicTimer::After(std::chrono::milliseconds delay, std::function<void()> work) {
  // The handler's copy of the pointer keeps the timer alive until the wait completes.
  auto timer = std::make_shared<asio::steady_timer>(Global::IoContext(), delay);
  timer->async_wait([timer, work = std::move(work)](std::error_code error) {
    if (!error) work();
  });
}

}  // namespace lan
