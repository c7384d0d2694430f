#include "lan/session/SessionLifetime.h"

namespace lan {

bool SessionLifetime::Enter() {
  std::lock_guard lock(_mutex);
  if (_ended) return false;
  ++_running;
  return true;
}

void SessionLifetime::Exit() {
  std::lock_guard lock(_mutex);
  if (--_running == 0) _idle.notify_all();
}

void SessionLifetime::End() {
  std::unique_lock lock(_mutex);
  _ended = true;
  _idle.wait(lock, [this] { return _running == 0; });
}

bool SessionLifetime::Ended() const {
  std::lock_guard lock(_mutex);
  return _ended;
}

}  // namespace lan
