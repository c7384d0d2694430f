#pragma once
// An animator-state behaviour that plays a randomly picked clip in place of
// the state's own (clipToReplace), with a speed per candidate written to the
// animator's "ClipSpeed" (times "Velocity" when the animator has it). With
// `Always` every entry into the state picks anew, avoiding the clip in use
// unless a candidate is forced or every draw fails; with `Once` the first
// pick stays for the behaviour's life.
//
// The pick plays through one override controller per behaviour, made at the
// first pick around the controller the animator runs then; later entries
// reuse it while the animator still runs it (alone or under other
// overrides), so entries do not pile up wrappers. When the animator has moved
// to a controller without it, the next entry wraps that one and ends the
// stale wrapper.
//
// Thread: main thread only (the animator phase).

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Handle.h"

namespace vesk {

class RandomClipBehavior : public engine::StateMachineBehaviour {
 public:
  static constexpr const char* kClipSpeedParameter = "ClipSpeed";
  static constexpr const char* kVelocityParameter = "Velocity";
  // The first draw and 499 more.
  static constexpr int kMaxDraws = 500;

  enum class RandomType : std::int32_t { Once = 0, Always = 1 };

  struct Clip {
    engine::Handle<engine::AnimationClip> clip;
    float speed = 1.0f;
    bool forced = false;
  };

  RandomType randomType = RandomType::Always;
  engine::Handle<engine::AnimationClip> clipToReplace;
  // The clip picked last.
  engine::Handle<engine::AnimationClip> currentClip;
  std::vector<Clip> clips;
  // The candidate in use; none before the first pick.
  std::optional<Clip> _randomClip;
  bool _once = false;

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) override;
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) override;

 private:
  // The override controller this behaviour plays its picks through, wrapping
  // the animator's controller once and installing the wrapper when needed.
  engine::AnimatorOverrideController& Overrides(engine::Animator& animator);

  engine::Handle<engine::AnimatorOverrideController> _overrides;
};

}  // namespace vesk
