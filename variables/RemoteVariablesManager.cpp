#include "variables/RemoteVariablesManager.h"

#include <cassert>

#include "engine/core/Engine.h"

namespace vesk {

RemoteVariablesManager::State& RemoteVariablesManager::Current() {
  engine::Engine* context = engine::Engine::Current();
  assert(context != nullptr && "remote values need a current engine context");
  return context->State<State>();
}

VeskSignal<>& RemoteVariablesManager::OnRemoteVariablesUpdate() { return Current().onRemoteVariablesUpdate; }
RemoteVariablesManager::Map& RemoteVariablesManager::myRemoteVariables() { return Current().myRemoteVariables; }
RemoteVariablesManager::Map& RemoteVariablesManager::allRemoteVariables() { return Current().allRemoteVariables; }
bool& RemoteVariablesManager::HasLoaded() { return Current().hasLoaded; }

}  // namespace vesk
