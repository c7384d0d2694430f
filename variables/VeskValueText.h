#pragma once
// Number and vector texts of variable values. The current culture is the
// device's (engine::Services), so a current-culture text needs a context.

#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace vesk {

struct VeskValueText {
  // The general form, at most 7 significant digits.
  static std::string CurrentFloat(float value);
  static std::string InvariantFloat(float value);
  // "(1.0, -2.5)": one decimal and "." whatever the device's format.
  static std::string Vector(const engine::Vector2& value);
  static std::string Vector(const engine::Vector3& value);
};

}  // namespace vesk
