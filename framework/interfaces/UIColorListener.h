#pragma once
// The theme colour listener is built by the user interface; this name stays
// for the framework's users.

#include "ui/UIColorListener.h"
