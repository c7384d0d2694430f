/*
 * Ties animators to the frame loop: the constructor hooks Evaluate into the Animators phase, and
 * the list that Add and Remove edit says which animators it updates. Entries are handles, so one
 * whose animator is gone resolves to null and is skipped. Add ignores an animator already listed,
 * which keeps it from advancing twice in a frame.
 */
#include "engine/animation/AnimatorSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

namespace engine {

AnimatorSystem::AnimatorSystem(Engine& engine) : _engine(engine) {
  _handler = _engine.AddPhaseHandler(FramePhase::Animators, [this] { Evaluate(); });
}

// The handler captures this, so it must not outlive the system.
AnimatorSystem::~AnimatorSystem() { _engine.RemovePhaseHandler(_handler); }

AnimatorSystem& AnimatorSystem::Current() {
  Engine* engine = Engine::Current();
  assert(engine != nullptr && "no engine context exists");
  return engine->State<AnimatorSystem>();
}

void AnimatorSystem::Add(Animator& animator) {
  const Handle<Animator> handle(&animator);
  if (std::find(_animators.begin(), _animators.end(), handle) == _animators.end()) _animators.push_back(handle);
}

void AnimatorSystem::Remove(Animator& animator) {
  const ObjectId id = animator.Id();
  // Also drops handles whose animator no longer exists.
  std::erase_if(_animators, [id](const Handle<Animator>& h) { return h.Id() == id || !h.Exists(); });
}

void AnimatorSystem::Evaluate() {
  const Time& time = _engine.GetTime();
  const float scaled = static_cast<float>(time.DeltaTime());
  const float unscaled = static_cast<float>(time.UnscaledDeltaTime());
  // A copy: hooks may enable, disable or destroy animators. Its storage is
  // kept between frames, so a steady frame allocates nothing here.
  _evaluating.assign(_animators.begin(), _animators.end());
  for (const Handle<Animator>& handle : _evaluating) {
    Animator* animator = handle.Get();
    // Checked at each turn: if the first animator's hooks disable the third, the third is skipped
    // this frame. One enabled meanwhile waits for the next evaluation.
    if (animator == nullptr || !animator->IsActiveAndEnabled()) continue;
    animator->Update(animator->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
  }
}

}  // namespace engine
