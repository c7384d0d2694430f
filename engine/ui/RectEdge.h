#pragma once
// An edge of a parent rectangle, for placing a child a given inset from it.

namespace engine {

enum class RectEdge : int { Left = 0, Right = 1, Top = 2, Bottom = 3 };

}  // namespace engine
