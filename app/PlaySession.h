#pragma once
// One headless run of the game: boots "Splash" with the shipped content,
// steps frames of a fixed 1/60 s, taps the interface's buttons as a player
// would (Play on the main menu, Continue on the end screens), and prints one
// line per game event to stdout plus a summary at the end. The player's diver
// is driven by the scripted player, or replays a recorded input sequence;
// the first level played can be recorded to a file.
//
// Thread: main thread only; one session per process.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/InputsRecording.h"

namespace engine {
class Engine;
}

namespace content {
class ScriptedPlayer;
}

namespace vesk {
class DivingPlatform;
}

namespace app {

class PlaySession {
 public:
  struct Options {
    // Levels to finish before the run ends; 0: run the frame budget only.
    // Three by default: a run shows more than one result and the next
    // levels' loads.
    long long levels = 3;
    long long frames = 36000;
    // The settings store's folder; none keeps progress in memory.
    std::optional<std::filesystem::path> dataDir;
    bool debugVariables = false;
    // A recorded sequence (RecordFile) the player's diver replays instead of
    // the scripted player's touches.
    std::optional<std::filesystem::path> replayFile;
    // Where the player's inputs of the first level played are recorded.
    std::optional<std::filesystem::path> recordFile;
  };

  enum class Outcome {
    // Ran (whether or not the asked levels ended in the frame budget).
    Played,
    // The game could not boot.
    BootFailed,
    // The replay file is missing or malformed; nothing was played.
    BadReplay,
    // The recording could not be written, or no level ended to record.
    RecordFailed,
  };

  explicit PlaySession(Options options);
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // Boots and plays; prints as it goes, errors to stderr.
  Outcome Run();
  long long LevelsEnded() const { return _levelsEnded; }

 private:
  void Bind();
  void TapButtons();
  void WatchPlatforms();
  // After each frame: a line for each diver a platform puts on its board
  // after an earlier one, and a death line bound on every new diver.
  void WatchDivers();
  // After each frame of play: the player's inputs into the recording.
  void Record();
  // At the first level's end: writes the recording; false on failure.
  bool WriteRecord();
  void Print(const std::string& line);
  // The platforms on active objects, read from the engine's registry into
  // a buffer kept across frames: no scan and no allocation per frame.
  const std::vector<vesk::DivingPlatform*>& PlatformsInPlay();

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
  // The last diver seen on each platform (packed ids).
  std::map<std::uint64_t, std::uint64_t> _divers;
  std::vector<vesk::DivingPlatform*> _platforms;
  // The level the replayed sequence was recorded in; none without a replay.
  std::optional<std::string> _replayedLevel;
  // The scripted player; none while a recording is replayed.
  std::unique_ptr<content::ScriptedPlayer> _player;
  // Recording until the first level played has ended.
  std::optional<InputsRecording> _recording;
  bool _recordFailed = false;
};

}  // namespace app
