#pragma once
// Runs the state machine of another controller (its base) with some clips
// replaced: every state whose clip is named like an override's original
// plays the override's clip instead. Overrides are keyed by the original
// clip's name. Engine-owned asset; the base is borrowed by handle.
//
// Thread: main thread only.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/core/Handle.h"

namespace engine {

class AnimatorOverrideController final : public RuntimeAnimatorController {
 public:
  explicit AnimatorOverrideController(RuntimeAnimatorController* base = nullptr,
                                      std::string name = "AnimatorOverrideController");

  RuntimeAnimatorController* Base() const { return _base.Get(); }
  void SetBase(RuntimeAnimatorController* base) { _base = Handle<RuntimeAnimatorController>(base); }

  // The replacement for the clip named `originalName`, or null.
  AnimationClip* GetOverride(std::string_view originalName) const;
  // Null removes the override.
  void SetOverride(std::string_view originalName, AnimationClip* clip);
  std::size_t OverridesCount() const { return _overrides.size(); }

  const AnimatorController* StateMachine() const override;
  AnimationClip* ResolveClip(AnimationClip* original) const override;

 private:
  Handle<RuntimeAnimatorController> _base;
  std::vector<std::pair<std::string, Handle<AnimationClip>>> _overrides;
};

}  // namespace engine
