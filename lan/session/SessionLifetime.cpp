#include "lan/session/SessionLifetime.h"

namespace lan {

bool SessionLifetime::Enter() {
  if ((_state.fetch_add(1, std::memory_order_acquire) & kEnded) == 0) return true;
  Exit();
  return false;
}

void SessionLifetime::Exit() {
  // The last one out after End began wakes it; the lock orders the wake
  // after End's test of the count.
  if (_state.fetch_sub(1, std::memory_order_acq_rel) - 1 == kEnded) {
    std::lock_guard lock(_mutex);
    _idle.notify_all();
  }
}

void SessionLifetime::End() {
  _state.fetch_or(kEnded, std::memory_order_acq_rel);
  std::unique_lock lock(_mutex);
  _idle.wait(lock, [this] { return _state.load(std::memory_order_acquire) == kEnded; });
}

bool SessionLifetime::Ended() const { return (_state.load(std::memory_order_acquire) & kEnded) != 0; }

}  // namespace lan
