#pragma once
// What fixes a grid's shape: the space available, or a count of columns or rows.

namespace engine {

enum class GridConstraint : int { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

}  // namespace engine
