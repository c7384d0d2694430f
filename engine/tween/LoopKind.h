#pragma once
// How a tween with more than one loop plays its next loop; stored in designer data.

namespace engine {

enum class LoopKind : int {
  Restart = 0,      // each loop plays from the start again
  Yoyo = 1,         // every second loop plays backwards
  Incremental = 2,  // each loop continues from where the last one ended
};

}  // namespace engine
