#pragma once
// Turns the named events that animation clips fire into callbacks that code
// binds by name. Clips name the scene message "DispatchEvent" with the
// event's name as their text parameter; this component answers it.
//
// One entry (a callback list) per event name, made on first use (dispatch,
// query or bind) and never removed. An entry made by a dispatch or a query
// starts with `_defaultAction`, a callback that does nothing, so it counts in
// the dispatch line; one made by a bind starts with the bound action. A
// bound action with a target is dropped once that target is gone.
//
// It belongs on an object with an Animator: waking on one without, it adds
// one. With `isVerbose` it logs (information) each creation, binding and
// dispatch.
//
// Thread: main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/FieldList.h"

namespace engine {
class Object;
}

namespace vesk {

class AnimationEvents : public engine::Behaviour {
 public:
  // A callback to bind: what it calls, and for the log the name of its
  // operation and the object it acts on (null for none; it also owns the
  // binding, which is dropped when the object is gone).
  struct Action {
    std::function<void()> call;
    std::string operation;
    const engine::Object* target = nullptr;
  };

  AnimationEvents();

  bool isVerbose = false;

  static void DeclareFields(engine::FieldListBuilder& f);

  // Makes the entry when missing, logs "Dispatching <count> <name>" when
  // verbose (the count of callbacks that will be called: those whose target
  // is gone are not), then calls the entry's callbacks in order.
  void DispatchEvent(const std::string& name);
  // The entry of `name`, made when missing.
  engine::CallbackList<>& GetEvent(const std::string& name);
  // Appends `action` to the entry, or makes the entry with it; logs
  // "Binding <name> to <operation> (<target>)" when verbose.
  void BindEvent(const std::string& name, const Action& action);
  // Makes the entry holding one callback that calls `action`, logging
  // "Creating <name>" when verbose; nothing when the entry exists.
  void CreateIfEmpty(const std::string& name, const Action& action);

 protected:
  void Wake() override;

 private:
  Action _defaultAction;
  std::map<std::string, engine::CallbackList<>, std::less<>> _events;
};

}  // namespace vesk
