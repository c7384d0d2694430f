/*
 * Draws a new cycle offset at each entry into an animator state, so characters sharing it need not
 * move in step; without the parameter no number is drawn.
 */
#include "game/RandomOffsetBehavior.h"

#include "engine/animation/Animator.h"
#include "engine/services/Random.h"
#include "framework/VeskExtensions.h"

namespace vesk {

void RandomOffsetBehavior::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& /*info*/,
                                        int /*layerIndex*/) {
  if (!VeskExtensions::HasParameter(animator, kCycleOffsetParameter)) return;
  animator.SetFloat(kCycleOffsetParameter, engine::Random::Current().Range(0.0f, 1.0f));
}

}  // namespace vesk
