#pragma once
// The game in a desktop window: boots "Splash" with the shipped content and
// runs frames on the monotonic clock at the target frame rate while the
// presenter draws them and feeds the mouse (as touch 0) and keys into the
// game. The player plays with the mouse; nothing is tapped for them.
//
// Thread: main thread only; one session per process.

#include <filesystem>
#include <optional>

#include "engine/presenter/PresenterOptions.h"

namespace app {

class WindowedSession {
 public:
  enum class Outcome {
    Played,        // the window was closed, or the screenshot was written
    Failed,        // the game could not boot, or the screenshot could not be written
    NoWindow,      // no window could be opened; nothing was played
  };

  struct Options {
    engine::PresenterOptions presenter;
    // The settings store's folder; none keeps progress in memory.
    std::optional<std::filesystem::path> dataDir;
    // Developer mode: the run counts as inside the engine's editor (the
    // debug menu's opener, Tab focus, the LAN remote-device page), set once
    // the game data and its stored values have loaded, so a developer's run
    // continues the same progress as the player's game.
    bool developer = false;
  };

  static Outcome Run(const Options& options);
};

}  // namespace app
