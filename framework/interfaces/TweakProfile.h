#pragma once
// The tuning-profile data asset is built by the developer tools; this name
// stays for the game flow's users.

#include "devtools/tuning/TweakProfile.h"
