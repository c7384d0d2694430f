#pragma once
// The designer-bound part of a scene-bound event (SceneEvent): an ordered
// list of persistent calls. A field whose type derives from this is of the
// field kind PersistentCalls: copies (Instantiate) take the calls, with each
// target redirected like any other reference, and nothing else of the
// event (calls added at run time stay with the original); designer data
// reads and writes the calls as a JSON array of {"target", "handler"}.
//
// Thread: main thread only.

#include <any>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/PersistentCall.h"

namespace engine {

class PersistentCallList {
 public:
  // Binds a call at the end of the list, as a designer does.
  void AddPersistentCall(Handle<Object> target, std::string handler) {
    _calls.push_back(PersistentCall{std::move(target), std::move(handler)});
  }
  void ClearPersistentCalls() { _calls.clear(); }
  std::size_t PersistentCount() const { return _calls.size(); }
  const std::vector<PersistentCall>& PersistentCalls() const { return _calls; }
  std::vector<PersistentCall>& PersistentCalls() { return _calls; }

 protected:
  PersistentCallList() = default;
  ~PersistentCallList() = default;

  // Calls each bound call in order, over a copy of the list taken first: a
  // call that binds or unbinds calls changes the next invocation.
  void InvokePersistentCalls(const std::any& argument) const {
    const std::vector<PersistentCall> snapshot = _calls;
    for (const PersistentCall& call : snapshot) call.Invoke(argument);
  }

 private:
  std::vector<PersistentCall> _calls;
};

}  // namespace engine
