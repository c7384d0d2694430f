#pragma once
// The LAN library's main-thread context on top of an engine: work posted from
// socket and timer threads runs in the engine's PostedWork phase, in order.
// The host installs one (Global::SetSyncContext, or as the main thread's
// Current) before the scene components open their sessions, and detaches it
// before the engine goes away; work posted after Detach is dropped.

#include <functional>
#include <mutex>

#include "lan/transport/SynchronizationContext.h"

namespace engine {
class Engine;
}

namespace lan {

class EngineSyncContext final : public SynchronizationContext {
 public:
  explicit EngineSyncContext(engine::Engine& engine) : _engine(&engine) {}

  // Any thread.
  void Post(std::function<void()> work) override;
  // Any thread; afterwards Post drops its work.
  void Detach();

 private:
  std::mutex _mutex;
  engine::Engine* _engine;  // null once detached
};

}  // namespace lan
