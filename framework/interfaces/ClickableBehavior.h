#pragma once
// The base of every pressable widget is built by the user interface; this
// name stays for the framework's users.

#include "ui/ClickableBehavior.h"
