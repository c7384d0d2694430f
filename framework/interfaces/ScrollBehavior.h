#pragma once
// The touch scroller is built by the user interface; this name stays for
// the framework's users (the layout rebuild asks it to re-measure).

#include "ui/ScrollBehavior.h"
