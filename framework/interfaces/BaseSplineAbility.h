#pragma once
// The path-following ability is built by the characters' movement kit; this
// name stays for the framework's users (the level's path trigger assigns its
// `spline`).

#include "characters/movement/BaseSplineAbility.h"
