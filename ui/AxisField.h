#pragma once
// The vector component a text field edits.

namespace vesk {

enum class AxisField : int { x = 0, y = 1, z = 2 };

}  // namespace vesk
