/*
 * Swaps an animator state's clip for a randomly drawn one and keeps its playback speed up to date.
 * OnStateEnter draws a candidate, stores a copy in `_randomClip` and installs it through the
 * override controller that Overrides supplies. OnStateUpdate then reads that copy to write the
 * speed parameter, so it does nothing until a first pick exists.
 */
#include "game/RandomClipBehavior.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/core/Object.h"
#include "engine/services/Random.h"
#include "framework/VeskExtensions.h"

namespace vesk {
namespace {

// Whether `wanted` is `controller` or one of the bases below it, within the
// depth the animator itself follows.
bool RunsThrough(const engine::RuntimeAnimatorController* controller,
                 const engine::AnimatorOverrideController* wanted) {
  // The depth limit also ends the walk if a chain of bases loops back on itself.
  for (int depth = 0; controller != nullptr && depth <= 32; ++depth) {
    if (controller == wanted) return true;
    const auto* overrides = dynamic_cast<const engine::AnimatorOverrideController*>(controller);
    if (overrides == nullptr) return false;
    controller = overrides->Base();
  }
  return false;
}

}  // namespace

engine::AnimatorOverrideController& RandomClipBehavior::Overrides(engine::Animator& animator) {
  engine::AnimatorOverrideController* own = _overrides.Get();
  if (own != nullptr && RunsThrough(animator.Controller(), own)) return *own;
  auto* made = engine::Object::Create<engine::AnimatorOverrideController>(animator.Controller());
  _overrides = made;
  animator.SetController(made);
  // The animator no longer runs the earlier wrapper: nothing else holds it.
  if (own != nullptr) engine::Object::Destroy(own);
  return *made;
}

void RandomClipBehavior::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info,
                                      int /*layerIndex*/) {
  if (clips.empty()) return;
  if (_once && randomType == RandomType::Once) return;
  // Before the first pick the replaced clip counts as the one in use, so the first draw avoids it
  // too.
  if (!_randomClip) _randomClip = Clip{clipToReplace, info.speed, false};
  if (!_once) {
    bool listed = false;
    for (const Clip& candidate : clips) listed = listed || candidate.clip == clipToReplace;
    // The replaced clip itself takes part in later picks.
    if (!listed) clips.push_back(Clip{clipToReplace, 1.0f, false});
  }

  engine::AnimatorOverrideController* controller = &Overrides(animator);

  engine::Random& random = engine::Random::Current();
  std::size_t taken = 0;
  // If every draw fails, the last index drawn stands. A list holding only the clip in use
  // therefore repeats it instead of looping forever.
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    taken = static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(clips.size())));
    const Clip& candidate = clips[taken];
    if (candidate.clip.Exists() && candidate.clip != _randomClip->clip) break;
  }
  // The first forced candidate in list order overrides the draw, even if it is the clip in use.
  for (std::size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].forced) {
      taken = i;
      break;
    }
  }

  _randomClip = clips[taken];
  currentClip = _randomClip->clip;
  if (const engine::AnimationClip* replaced = clipToReplace.Get()) {
    controller->SetOverride(replaced->Name(), _randomClip->clip.Get());
  }
  // Set in both modes: with `Always` it still keeps the replaced clip from being considered for
  // the list again.
  _once = true;
}

void RandomClipBehavior::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& /*info*/,
                                       int /*layerIndex*/) {
  if (!_randomClip) return;
  // A candidate speed of 1.5 with a velocity of 0.5 writes 0.75.
  float speed = _randomClip->speed;
  if (VeskExtensions::HasParameter(animator, kVelocityParameter)) speed *= animator.GetFloat(kVelocityParameter);
  animator.SetFloat(kClipSpeedParameter, speed);
}

}  // namespace vesk
