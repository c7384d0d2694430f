#pragma once
// The direction a filled image grows in as its fill amount rises.

namespace engine {

enum class FillMethod : int {
  Horizontal = 0,
  Vertical = 1,
  Radial90 = 2,
  Radial180 = 3,
  Radial360 = 4,
};

}  // namespace engine
