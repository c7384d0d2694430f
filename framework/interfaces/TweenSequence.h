#pragma once
// The multi-step tween sequence component is built by the feedback
// subsystem; this name stays for the framework's users.

#include "feedback/sequence/TweenSequence.h"
