#pragma once
// A callback bound together with its target. The target is held weakly, by
// engine id: the callback never keeps it alive, and a callback whose target
// is gone is never called (the variable drops it at its next clean). A
// callback made without a target is a free operation and stays bound.
//
// Thread: main thread only.

#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/ObjectId.h"

namespace vesk {

template <class... Args>
class VeskCallback {
 public:
  using Function = std::function<void(Args...)>;

  VeskCallback() = default;
  // A free operation.
  VeskCallback(Function function) : _function(std::move(function)) {}
  template <class F>
    requires std::is_constructible_v<Function, F> && (!std::is_same_v<std::decay_t<F>, VeskCallback>)
  VeskCallback(F&& function) : _function(std::forward<F>(function)) {}
  // An operation on `target`; a null target makes a callback that needs a
  // target and has none (dropped at the next clean).
  VeskCallback(const engine::Object* target, Function function)
      : _function(std::move(function)), _needsTarget(true) {
    if (target != nullptr) _target = target->Id();
  }
  // A member operation; the target is looked up by id at every call, so a
  // destroyed target is never touched.
  template <class C>
    requires std::is_base_of_v<engine::Object, C>
  VeskCallback(C* target, void (C::*method)(Args...)) : _needsTarget(true) {
    if (target != nullptr) _target = static_cast<const engine::Object*>(target)->Id();
    const engine::ObjectId id = _target;
    _function = [id, method](Args... args) {
      if (auto* object = dynamic_cast<C*>(engine::Object::Resolve(id))) (object->*method)(args...);
    };
  }

  bool HasOperation() const { return static_cast<bool>(_function); }
  bool HasTarget() const { return !_target.IsNone(); }
  // True for an operation made without a target.
  bool IsFree() const { return !_needsTarget; }
  engine::ObjectId Target() const { return _target; }
  bool TargetExists() const { return engine::Object::Exists(_target); }

  // What a clean drops: no operation; an operation that needs a target and
  // has none; a target that has been destroyed.
  bool IsDead() const {
    if (!_function) return true;
    if (_needsTarget && !HasTarget()) return true;
    return HasTarget() && !TargetExists();
  }

  // Calls the operation unless its target is gone.
  void operator()(Args... args) const {
    if (HasTarget() && !TargetExists()) return;
    _function(args...);
  }
  // Calls the operation without looking the target up: for a caller that
  // knows the target exists, or that there is none. Throws
  // std::bad_function_call without an operation.
  void CallKnownLive(Args... args) const { _function(args...); }

 private:
  Function _function;
  engine::ObjectId _target;
  bool _needsTarget = false;
};

}  // namespace vesk
