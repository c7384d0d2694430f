#pragma once
// What a carve does to the material under the brush. Stored as an int in
// designer data.

namespace vesk {

enum class CarveType : int {
  Add = 0,        // fill material back in (never beyond a block's own cell)
  Substract = 1,  // cut material away
};

}  // namespace vesk
