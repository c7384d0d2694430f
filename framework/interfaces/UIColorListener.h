#pragma once
// A component that paints its own image, text and sprite with a theme
// colour chosen by name, as the theme widgets use it; the user interface
// fills in the painting.
//
// Thread: main thread only.

#include <string>

#include "framework/VeskBehavior.h"

namespace vesk {

class UIColorListener : public VeskBehavior {
 public:
  virtual const std::string& ColorName() const = 0;
  // Stores the name and, when the game data has a theme, repaints at once
  // with that colour, keeping each painted part's alpha.
  virtual void ColorName(const std::string& colorName) = 0;
};

}  // namespace vesk
