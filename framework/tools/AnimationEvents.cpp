/*
 * Keeps a table of callback lists by event name and fills it on demand, so a name needs no setup
 * before use. Dispatching or querying a missing name creates its entry with the do-nothing
 * callback, while binding creates it with the bound action itself. The message registered at
 * construction leads into the same dispatch path.
 */
#include "framework/tools/AnimationEvents.h"

#include <any>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace vesk {
namespace {

// The shared do-nothing callback an entry starts with when a dispatch or a
// query makes it.
const std::function<void()>& DoNothing() {
  static const std::function<void()> nothing = [] {};
  return nothing;
}

}  // namespace

AnimationEvents::AnimationEvents() : _defaultAction{DoNothing(), "DoNothing", nullptr} {
  RegisterMessage("DispatchEvent", [this](const std::any& argument) {
    // The pointer form of the cast yields null instead of throwing, so an argument that holds no
    // `std::string` dispatches the empty name.
    const auto* name = std::any_cast<std::string>(&argument);
    DispatchEvent(name != nullptr ? *name : std::string());
  });
}

void AnimationEvents::DeclareFields(engine::FieldListBuilder& f) {
  engine::Behaviour::DeclareFields(f);
  f.Add("isVerbose", &AnimationEvents::isVerbose);
}

void AnimationEvents::Wake() {
  // Adds an animator only when the object has none, so an existing one keeps its setup.
  if (GetGameObject().GetComponent<engine::Animator>() == nullptr) GetGameObject().AddComponent<engine::Animator>();
}

void AnimationEvents::DispatchEvent(const std::string& name) {
  // Guarantees the entry exists, which is why the lookup below is dereferenced without a check.
  CreateIfEmpty(name, _defaultAction);
  engine::CallbackList<>& entry = _events.find(name)->second;
  // Counted as the invocation will call them: a callback whose target is
  // gone is dropped, not called.
  if (isVerbose) engine::Log::Info("Dispatching " + std::to_string(entry.LiveCount()) + " " + name, this);
  entry.Invoke();
}

engine::CallbackList<>& AnimationEvents::GetEvent(const std::string& name) {
  CreateIfEmpty(name, _defaultAction);
  return _events.find(name)->second;
}

void AnimationEvents::BindEvent(const std::string& name, const Action& action) {
  if (auto found = _events.find(name); found != _events.end()) {
    found->second.Add(action.call, action.target);
  } else {
    CreateIfEmpty(name, action);
  }
  if (isVerbose) {
    const std::string target = action.target != nullptr ? action.target->ToString() : std::string();
    engine::Log::Info("Binding " + name + " to " + action.operation + " (" + target + ")", this);
  }
}

void AnimationEvents::CreateIfEmpty(const std::string& name, const Action& action) {
  // Without this return, each dispatch or query would append another do-nothing callback to the
  // list.
  if (_events.contains(name)) return;
  if (isVerbose) engine::Log::Info("Creating " + name, this);
  _events[name].Add(action.call, action.target);
}

}  // namespace vesk
