/*
 * Gives each FramePhase the text of its enumerator as a view of a string literal, so the result
 * stays valid for the whole run.
 */
#include "engine/core/FramePhase.h"

namespace engine {

std::string_view FramePhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::Input: return "Input";
    case FramePhase::PostedWork: return "PostedWork";
    case FramePhase::FixedUpdate: return "FixedUpdate";
    case FramePhase::FixedTweens: return "FixedTweens";
    case FramePhase::PhysicsStep: return "PhysicsStep";
    case FramePhase::Collisions: return "Collisions";
    case FramePhase::Update: return "Update";
    case FramePhase::Routines: return "Routines";
    case FramePhase::Tweens: return "Tweens";
    case FramePhase::Animators: return "Animators";
    case FramePhase::LateUpdate: return "LateUpdate";
    case FramePhase::LateTweens: return "LateTweens";
    case FramePhase::Layout: return "Layout";
    case FramePhase::Draw: return "Draw";
    case FramePhase::EndOfFrame: return "EndOfFrame";
    case FramePhase::Destroys: return "Destroys";
  }
  // Reached only by a value outside the enumerators, such as a cast of 16, which is
  // kFramePhaseCount.
  return "Unknown";
}

}  // namespace engine
