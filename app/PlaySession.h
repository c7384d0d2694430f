#pragma once
// One headless run of the game: boots "Splash" with the shipped content,
// steps frames of a fixed 1/60 s, taps the interface's buttons as a player
// would (Play on the main menu, Continue on the end screens), and prints one
// line per game event to stdout plus a summary at the end.
//
// Thread: main thread only; one session per process.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <cstdint>

namespace engine {
class Engine;
}

namespace content {
class ScriptedPlayer;
}

namespace app {

class PlaySession {
 public:
  struct Options {
    // Levels to finish before the run ends; 0: run the frame budget only.
    long long levels = 1;
    long long frames = 36000;
    // The settings store's folder; none keeps progress in memory.
    std::optional<std::filesystem::path> dataDir;
    bool debugVariables = false;
  };

  explicit PlaySession(Options options);
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // Boots and plays; false when the game could not boot. Prints as it goes.
  bool Run();
  long long LevelsEnded() const { return _levelsEnded; }

 private:
  void Bind();
  void TapButtons();
  void WatchPlatforms();
  // The scripted player: a touch that starts when the pointer faces the goal
  // target and ends when the marker reaches the target's distance, once per
  // diver.
  void Print(const std::string& line);

  Options _options;
  std::unique_ptr<engine::Engine> _engine;
  long long _frame = 0;
  long long _levelsEnded = 0;
  int _wins = 0;
  int _fails = 0;
  int _scores = 0;
  int _respawns = 0;
  // Frame at which the current screen's button may be tapped; -1: none.
  long long _tapAt = -1;
  std::set<std::uint64_t> _watchedPlatforms;
  std::unique_ptr<content::ScriptedPlayer> _player;
  // The diver the scripted touch belongs to; 0: none yet.
};

}  // namespace app
