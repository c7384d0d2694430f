#pragma once
// A scene component that scenes may carry; it has no state and no behaviour
// of its own.

#include "framework/VeskBehavior.h"

namespace vesk {

class GameplayManager : public VeskBehavior {};

}  // namespace vesk
