/*
 * Posts under the same lock that Detach takes, so once Detach returns, no Post is still using the
 * engine.
 */
#include "lan/components/EngineSyncContext.h"

#include <utility>

#include "engine/core/Engine.h"

namespace lan {

void EngineSyncContext::Post(std::function<void()> work) {
  std::lock_guard lock(_mutex);
  if (_engine != nullptr) _engine->Post(std::move(work));
}

void EngineSyncContext::Detach() {
  std::lock_guard lock(_mutex);
  _engine = nullptr;
}

}  // namespace lan
