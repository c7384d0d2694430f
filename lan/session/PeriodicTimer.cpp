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

  void Arm(uint64_t run) {
    timer.expires_after(interval);
    timer.async_wait([self = shared_from_this(), run](std::error_code error) {
      if (error) return;
      {
        std::lock_guard lock(self->mutex);
        if (self->generation != run) return;
        self->Arm(run);
      }
      // Off the timer's strand so that overlapping ticks don't queue.
      asio::post(Global::IoContext(), [self, run] {
        {
          std::lock_guard lock(self->mutex);
          if (self->generation != run) return;
        }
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
    : state_(std::make_shared<State>(interval, std::move(tick))) {}

PeriodicTimer::~PeriodicTimer() { Stop(); }

void PeriodicTimer::Start() {
  std::lock_guard lock(state_->mutex);
  if (state_->running) return;
  state_->running = true;
  state_->Arm(++state_->generation);
}

void PeriodicTimer::Stop() {
  std::lock_guard lock(state_->mutex);
  if (!state_->running) return;
  state_->running = false;
  ++state_->generation;
  state_->timer.cancel();
}

bool PeriodicTimer::IsRunning() const {
  std::lock_guard lock(state_->mutex);
  return state_->running;
}

void PeriodicTimer::After(std::chrono::milliseconds delay, std::function<void()> work) {
  auto timer = std::make_shared<asio::steady_timer>(Global::IoContext(), delay);
  timer->async_wait([timer, work = std::move(work)](std::error_code error) {
    if (!error) work();
  });
}

}  // namespace lan
