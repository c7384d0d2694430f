#pragma once
// The update loop that advances a tween; stored in designer data.

namespace engine {

enum class UpdateKind : int {
  Normal = 0,  // the frame's update phase, after routines
  Late = 1,    // after the late-update hooks
  Fixed = 2,   // in each fixed step
  Manual = 3,  // only when the game calls TweenManager::ManualUpdate
};

inline constexpr int kUpdateKindCount = 4;

}  // namespace engine
