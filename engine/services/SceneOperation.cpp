#include "engine/services/SceneOperation.h"

#include "engine/core/GuardedCall.h"

namespace engine {

void SceneOperation::OnCompleted(Completion completion) {
  if (!completion) return;
  if (_done) {
    GuardedCall(nullptr, [&] { completion(*this); });
    return;
  }
  _completions.push_back(std::move(completion));
}

void SceneOperation::Complete() {
  _done = true;
  _progress = 1.0f;
  // Completions may add completions: those run at once (the operation is done).
  std::vector<Completion> completions = std::move(_completions);
  _completions.clear();
  for (Completion& completion : completions) GuardedCall(nullptr, [&] { completion(*this); });
}

}  // namespace engine
