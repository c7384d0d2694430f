#pragma once
// The debug menu's builder is built by the developer tools; this name stays
// for the game flow's users (the game manager calls Init when it wakes).

#include "devtools/tuning/DebugPopulate.h"
