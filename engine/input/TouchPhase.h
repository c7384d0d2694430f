#pragma once
// The phase of a touch in the frame it is read. A touch begins, then moves or
// stays each frame it is held, and ends (finger lifted) or is cancelled (the
// system took it); in the frame after Ended or Canceled it is gone.

namespace engine {

enum class TouchPhase : int {
  Began = 0,
  Moved = 1,
  Stationary = 2,
  Ended = 3,
  Canceled = 4,
};

}  // namespace engine
