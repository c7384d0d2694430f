#pragma once
// The master-canvas marker is built by the user interface; the framework
// only asks it for its canvas.
#include "ui/UICanvas.h"
