#pragma once
// The engine's parameterless scene-bound event: the calls a designer binds
// (PersistentCallList: declared-field data, copied and loaded with its
// owner) followed by the callbacks code adds at run time (CallbackList: not
// data, so a copy starts without them). Invoke runs the bound calls first,
// then the run-time callbacks, with the rules of each.
//
// Thread: main thread only.

#include <cstddef>
#include <utility>

#include "engine/core/CallbackList.h"
#include "engine/core/PersistentCallList.h"

namespace engine {

class SceneEvent : public PersistentCallList {
 public:
  using Token = CallbackList<>::Token;
  using Callback = CallbackList<>::Callback;

  // --- run-time callbacks (see CallbackList) ---
  Token Add(Callback callback, const Object* owner = nullptr) { return _runtime.Add(std::move(callback), owner); }
  void Remove(Token token) { _runtime.Remove(token); }
  // Removes the run-time callbacks; the bound calls stay.
  void Clear() { _runtime.Clear(); }
  // The run-time callbacks (PersistentCount counts the bound calls).
  std::size_t Count() const { return _runtime.Count(); }

  void Invoke() {
    InvokePersistentCalls({});
    _runtime.Invoke();
  }

 private:
  CallbackList<> _runtime;
};

}  // namespace engine
