#pragma once
// The direction a grid layout fills first: along rows or down columns.

namespace engine {

enum class GridAxis : int { Horizontal = 0, Vertical = 1 };

}  // namespace engine
