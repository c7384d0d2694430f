#pragma once
// Evaluates the enabled animators of an engine context once per frame, in
// the Animators phase (between the update and late-update hooks), in the
// order they were enabled. Made on first use with the context.
//
// Thread: main thread only.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

namespace engine {

class Animator;

class AnimatorSystem {
 public:
  explicit AnimatorSystem(Engine& engine);
  ~AnimatorSystem();
  AnimatorSystem(const AnimatorSystem&) = delete;
  AnimatorSystem& operator=(const AnimatorSystem&) = delete;

  static AnimatorSystem& Current();

  void Add(Animator& animator);
  void Remove(Animator& animator);

 private:
  void Evaluate();

  Engine& _engine;
  Engine::PhaseHandlerId _handler = 0;
  std::vector<Handle<Animator>> _animators;
  // The animators one evaluation walks (reused scratch).
  std::vector<Handle<Animator>> _evaluating;
};

}  // namespace engine
