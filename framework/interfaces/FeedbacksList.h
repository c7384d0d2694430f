#pragma once
// The feedback subsystem builds the list of effect assets; this name stays
// for the framework's users.

#include "feedback/FeedbacksList.h"
