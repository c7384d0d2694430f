#pragma once
// The debug menu of the main scene, on a canvas of its own drawn over the
// master canvas: the "Debug" screen (bound to MenuState::Debug, hidden at
// start, so it takes no touches while closed) holding the sliding panel with
// its drag handle, a "Cheats" page of cheat buttons and a "Tuning" page
// where DebugPopulate builds one editor per design variable of the game
// data, grouped by category, the global-action buttons, the font-size
// slider and the profile dropdown.
//
// Opening: the small "Debug Open" button in the top-left corner of the
// main menu sets menuState to Debug; "Debug Close" sets it to Back, which
// returns to the screen shown before. The opener is active only while the
// main menu is the current state, so it never sits over a level in play.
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
