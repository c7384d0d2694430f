#pragma once
// The Leagues screen of the main scene: the ladder (ui/LeaguesBehavior,
// switched on) with a column of rank rows, a strip of league tiles, the
// reward panel with the pot, the time left and the collect button, and a
// continue button back to the main menu.
//
// The ladder opens this screen by itself only once a stored reward time has
// passed with a pot to pay; on a fresh data folder its first wake stores a
// reward time a day ahead, so nothing stands between the main menu and Play.
// That wake comes with the scene (LadderWaker) and leaves the game's random
// sequence where it was.
//
// Thread: main thread only.

namespace vesk {
class UIView;
}

namespace content {

class LeaguesScreen {
 public:
  static constexpr int kRowCount = 5;
  static constexpr int kTileCount = 5;

  static void Build(vesk::UIView& screen);
};

}  // namespace content
