#pragma once
// The base of every pressable widget; the user interface fills it in. The
// theme widgets only keep a reference to one.
//
// Thread: main thread only.

#include "framework/VeskBehavior.h"

namespace vesk {

class ClickableBehavior : public VeskBehavior {};

}  // namespace vesk
