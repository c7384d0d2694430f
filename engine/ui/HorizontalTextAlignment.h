#pragma once
// Where a text label's lines sit across its rectangle. `Geometry` centres
// each line on its glyphs' own extent rather than on its advance.

namespace engine {

enum class HorizontalTextAlignment : int {
  Left = 0,
  Center = 1,
  Right = 2,
  Justified = 3,
  Flush = 4,
  Geometry = 5,
};

}  // namespace engine
