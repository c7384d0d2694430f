#pragma once
// The tween manager of an engine context, advanced by the context's frame:
// fixed-update tweens in each fixed step (FramePhase::FixedTweens), normal
// tweens and delayed calls after routines (FramePhase::Tweens), late tweens
// after the late-update hooks (FramePhase::LateTweens), each with the scaled
// and unscaled frame time of that moment. Manual tweens move only through
// TweenManager::ManualUpdate. Made on first use and destroyed with the
// context. Main thread only.

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class EngineTweens {
 public:
  explicit EngineTweens(Engine& engine);
  ~EngineTweens();
  EngineTweens(const EngineTweens&) = delete;
  EngineTweens& operator=(const EngineTweens&) = delete;

  // The manager of `engine`, made (and hooked into its frame) on first use.
  static TweenManager& Of(Engine& engine) { return engine.State<EngineTweens>()._manager; }
  // The manager of the current context; asserts that a context exists.
  static TweenManager& Current();

  TweenManager& Manager() { return _manager; }

 private:
  Engine& _engine;
  TweenManager _manager;
  Engine::PhaseHandlerId _handlers[3] = {0, 0, 0};
};

}  // namespace engine
