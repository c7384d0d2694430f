#pragma once
// The Main screen's row of the zone's levels: one square per level of the
// current zone (OverallProgression), over a track whose fill reaches the
// current level's square. Passed squares show a green background and a
// white tick, the current one is enlarged, coming ones are greyed, and the
// zone's last square carries a gold gift. The row re-marks itself each time
// the Main screen shows again.
//
// Units: canvas units of the master canvas.
//
// Thread: main thread only.

#include "engine/math/Vector2.h"

namespace engine {
class Transform;
}

namespace vesk {
class OverallProgression;
}

namespace content {

class ProgressRow {
 public:
  static constexpr const char* kRowName = "Level Row";
  // The row's child that lays the squares out.
  static constexpr const char* kSquaresName = "Level Squares";
  static constexpr const char* kTemplateName = "Level Square";
  // Height of a square (and of the row); squares are square.
  static constexpr float kSquareSize = 90.0f;

  // Builds the row under `parent`, its centre at `position` from the point
  // `anchor` of the parent, with its square template kept inactive beside it.
  static vesk::OverallProgression& Build(engine::Transform& parent, engine::Vector2 anchor,
                                         engine::Vector2 position);
};

}  // namespace content
