#pragma once
// The fixed phases of one frame, in the order they run. Core's own work in a
// phase runs first; handlers that other modules add run after it, in the
// order they were added (see Engine::AddPhaseHandler).

#include <cstdint>
#include <string_view>

namespace engine {

enum class FramePhase : std::uint8_t {
  Input,        // the input state for this frame (input module)
  PostedWork,   // core drains work posted to the main thread; then e.g. HTTP completions
  // Zero or more fixed steps; each runs these four phases in order.
  FixedUpdate,  // core runs fixed-update hooks
  FixedTweens,
  PhysicsStep,
  Collisions,   // collision and trigger callbacks
  Update,       // core runs update hooks
  Routines,     // core resumes routines waiting for next frame, seconds or conditions
  Tweens,       // normal-update tweens and delayed calls
  Animators,
  LateUpdate,   // core runs late-update hooks
  LateTweens,
  Layout,
  Draw,
  EndOfFrame,   // core resumes routines waiting for the end of the frame
  Destroys,     // core carries out the destroys that are due
};

inline constexpr std::size_t kFramePhaseCount = static_cast<std::size_t>(FramePhase::Destroys) + 1;

std::string_view FramePhaseName(FramePhase phase);

}  // namespace engine
