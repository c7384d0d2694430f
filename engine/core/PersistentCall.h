#pragma once
// One designer-bound call of a scene-bound event: the scene message named
// `handler` (a name of the scene-message registry, Component::
// RegisterMessage) delivered to `target`.
//
// A scene-object target receives it as GameObject::SendMessage delivers:
// every enabled component of the object that handles the name, none while
// the object is inactive in the hierarchy. A component target receives it
// on that component alone, enabled or not. A target that is none, gone, or
// neither a scene object nor a component, and a name nobody handles, make
// the call do nothing: a bound call needs no receiver. An exception a
// handler throws is logged with its component and the next handler runs.
//
// The target is a reference like any other declared field: Instantiate
// redirects it into the copied tree, designer data names it by object id.
//
// Thread: main thread only.

#include <any>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

class FieldListBuilder;

struct PersistentCall {
  Handle<Object> target;
  std::string handler;

  // Delivers the message, with `argument` (empty for a parameterless event).
  void Invoke(const std::any& argument = {}) const;

  static void DeclareFields(FieldListBuilder& f);
};

}  // namespace engine
