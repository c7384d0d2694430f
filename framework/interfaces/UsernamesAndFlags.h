#pragma once
// The names-and-flags asset lives with the user interface; this header
// keeps the framework's include path to it.

#include "ui/UsernamesAndFlags.h"
