#pragma once
// The interface theme is built by the user interface; this name stays for
// the framework's users.

#include "ui/UITheme.h"
