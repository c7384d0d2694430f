#pragma once
// Moved to the characters subsystem; kept so existing includes still work.
#include "characters/CharacterController.h"
