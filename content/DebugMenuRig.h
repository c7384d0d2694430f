#pragma once
// The debug menu of the main scene, on a canvas of its own drawn over the
// master canvas: the "Debug" screen (bound to MenuState::Debug, hidden at
// start, so it takes no touches while closed) holding the sliding panel with
// its drag handle, a "Cheats" page of cheat buttons and a "Tuning" page
// where DebugPopulate builds one editor per design variable of the game
// data, grouped by category, the global-action buttons, the font-size
// slider and the profile dropdown. In developer mode (the application's
// editor flag) a "Remote" page links the game to a host tool on the LAN;
// the player's game has no such page and never listens on the network.
//
// Opening is a developer's only: the small "Debug Open" button in the
// top-left corner of the main menu carries a DebugButton, which switches it
// off outside developer mode, and toggles the screen directly; "Debug Close"
// hides it. The opener is active only while the main menu is the current
// state, so it never sits over a level in play. The player's game has no way
// to open the menu.
//
// Build reads the editor flag: set it before the main scene is built.
//
// The game manager's wake finds the tuning page's DebugPopulate (the scene
// is active throughout when its first component wakes) and initialises it;
// the debug screen hides itself only at its start, after that wake.

namespace engine {
class Scene;
}

namespace content {

class DebugMenuRig {
 public:
  static void Build(engine::Scene& scene);
};

}  // namespace content
