#pragma once
// The level's finish trigger is built by the game flow; this name stays for
// the characters' progress measuring.

#include "game/BaseEndingTrigger.h"
