#pragma once
// What a driver of the shipped game (the headless session, the scripted
// tests, the frame bench) asks of its screens: whether a menu state's screen
// shows, and a tap on a named button the way a click lands on it.

#include "variables/MenuState.h"

namespace content {

class ScreenProbe {
 public:
  // The screen of `state` is registered, shown and its object active.
  static bool Shown(vesk::MenuState state);
  // Invokes the click of the button named `name` when its object is active
  // in the hierarchy and the button takes touches; false otherwise.
  static bool Tap(const char* name);
};

}  // namespace content
