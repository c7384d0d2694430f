/*
 * Layers clip replacements over a base controller: the state machine comes from the end of the
 * base chain, while a clip is resolved by the base and by this object's own list. SetOverride
 * keeps one entry per original name, so lookups need only the first match.
 */
#include "engine/animation/AnimatorOverrideController.h"

#include <algorithm>

namespace engine {

AnimatorOverrideController::AnimatorOverrideController(RuntimeAnimatorController* base, std::string name)
    : RuntimeAnimatorController(std::move(name)), _base(base) {}

AnimationClip* AnimatorOverrideController::GetOverride(std::string_view originalName) const {
  for (const auto& [name, clip] : _overrides) {
    if (name == originalName) return clip.Get();
  }
  return nullptr;
}

void AnimatorOverrideController::SetOverride(std::string_view originalName, AnimationClip* clip) {
  auto found = std::find_if(_overrides.begin(), _overrides.end(),
                            [&](const auto& entry) { return entry.first == originalName; });
  if (clip == nullptr) {
    if (found != _overrides.end()) _overrides.erase(found);
    return;
  }
  if (found != _overrides.end()) found->second = Handle<AnimationClip>(clip);
  else _overrides.emplace_back(std::string(originalName), Handle<AnimationClip>(clip));
}

const AnimatorController* AnimatorOverrideController::StateMachine() const {
  // A chain of overrides ends at a controller; a cycle (misuse) ends at none.
  const RuntimeAnimatorController* current = _base.Get();
  // The limit of 32 ends a loop that never returns to this object, such as this -> B -> C -> B,
  // which the comparison with this cannot catch.
  for (int depth = 0; current != nullptr && depth < 32; ++depth) {
    if (current == this) return nullptr;
    if (auto* overrideController = dynamic_cast<const AnimatorOverrideController*>(current)) {
      current = overrideController->Base();
      continue;
    }
    return current->StateMachine();
  }
  return nullptr;
}

AnimationClip* AnimatorOverrideController::ResolveClip(AnimationClip* original) const {
  if (original == nullptr) return nullptr;
  // The base's own overrides apply first; ours replace what they give.
  AnimationClip* fromBase = original;
  if (const RuntimeAnimatorController* base = _base.Get(); base != nullptr && base != this) {
    // A non-null StateMachine() shows that the chain of overrides ends, so the recursion through
    // their ResolveClip ends too.
    if (dynamic_cast<const AnimatorOverrideController*>(base) == nullptr || StateMachine() != nullptr) {
      fromBase = base->ResolveClip(original);
    }
  }
  // The original name is tried first: if the base turns walk into run, an entry here for walk
  // beats one for run, and with neither the result is run.
  if (AnimationClip* replaced = GetOverride(original->Name())) return replaced;
  if (fromBase && fromBase != original) {
    if (AnimationClip* replaced = GetOverride(fromBase->Name())) return replaced;
  }
  return fromBase;
}

}  // namespace engine
