/*
 * Handles a component's named messages and its removal. DispatchMessage calls the handlers
 * registered under a name, and DestroyNow runs the removal hooks before the game object deletes
 * the component. Hooks and handlers can destroy the component themselves, so both methods save its
 * id first and test that it still exists before going on.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

const FieldList& Component::Fields() const { return _type ? _type->Fields() : FieldList::Empty(); }

void Component::RegisterMessage(std::string name, MessageHandler handler) {
  if (!handler) return;
  if (!_messages) _messages = std::make_unique<std::vector<std::pair<std::string, MessageHandler>>>();
  _messages->emplace_back(std::move(name), std::move(handler));
}

std::string Component::ToString() const {
  // Shows the object's name once attached, the component's own before that: a Hinge on Door gives
  // "Door (Hinge)".
  return (_gameObject ? _gameObject->Name() : Name()) + " (" + TypeName() + ")";
}

void Component::DispatchMessage(std::string_view name, const std::any& argument) {
  if (!_messages) return;
  // Copy the matching handlers: a handler may register more.
  std::vector<MessageHandler> matching;
  for (const auto& [handlerName, handler] : *_messages) {
    if (handlerName == name) matching.push_back(handler);
  }
  const ObjectId self = Id();
  for (const MessageHandler& handler : matching) {
    // An earlier handler may have removed this component; the remaining ones are then dropped.
    if (!Object::Exists(self) || _removed) return;
    GuardedCall(this, [&] { handler(argument); });
  }
}

void Component::RunRemoval() {
  // Runs first, so a behaviour's OnDisable precedes OnRemoved.
  OnHierarchyDeactivated();
  if (_woken && !_removed) {
    // Set before the hook, so a nested removal cannot call OnRemoved twice.
    _removed = true;
    GuardedCall(this, [this] { OnRemoved(); });
  }
  // A component that never woke gets no OnRemoved but is still marked.
  _removed = true;
}

void Component::DestroyNow() {
  if (dynamic_cast<Transform*>(this) != nullptr) {
    Log::Error("A Transform cannot be destroyed; destroy its game object instead", this);
    return;
  }
  const ObjectId self = Id();
  RunRemoval();
  if (!Object::Exists(self)) return;  // a removal hook destroyed its object
  _gameObject->RemoveComponent(*this);  // deletes this
}

}  // namespace engine
