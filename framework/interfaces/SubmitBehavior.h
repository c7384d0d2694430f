#pragma once
// The base of the variable-bound controls is built by the user interface;
// this name stays for the framework's users.

#include "ui/SubmitBehavior.h"
