#pragma once
// The ability that keeps a character's movement on a path, as the level
// track kit uses it: the spline trigger assigns `spline` directly.
//
// Thread: main thread only.

#include "engine/core/Handle.h"
#include "framework/VeskBehavior.h"

namespace vesk {

class Spline;

class BaseSplineAbility : public VeskBehavior {
 public:
  // The path to follow, or none.
  engine::Handle<Spline> spline;
};

}  // namespace vesk
