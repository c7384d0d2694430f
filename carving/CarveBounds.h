#pragma once
// A brush's axis-aligned extent in world XY, in world units.

#include "engine/math/Vector2.h"

namespace vesk {

struct CarveBounds {
  engine::Vector2 lowerPoint;
  engine::Vector2 upperPoint;
};

}  // namespace vesk
