#pragma once
// How a greyscale material effect recolours its graphic.

namespace engine {

enum class GreyscaleMode : int {
  None = 0,
  Greyscale = 1,
  Sepia = 2,
  Negative = 3,
};

}  // namespace engine
