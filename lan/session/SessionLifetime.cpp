#include "lan/session/SessionLifetime.h"

namespace lan {

bool SessionLifetime::Enter() {
  std::lock_guard lock(mutex_);
  if (ended_) return false;
  ++running_;
  return true;
}

void SessionLifetime::Exit() {
  std::lock_guard lock(mutex_);
  if (--running_ == 0) idle_.notify_all();
}

void SessionLifetime::End() {
  std::unique_lock lock(mutex_);
  ended_ = true;
  idle_.wait(lock, [this] { return running_ == 0; });
}

bool SessionLifetime::Ended() const {
  std::lock_guard lock(mutex_);
  return ended_;
}

}  // namespace lan
