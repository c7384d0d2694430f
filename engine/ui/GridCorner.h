#pragma once
// The corner a grid layout places its first cell in.

namespace engine {

enum class GridCorner : int { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };

}  // namespace engine
