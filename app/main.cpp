// vesk-dive: boots the game's "Splash" scene headless and plays: it steps
// frames of 1/60 s of game time, taps the interface's buttons as a player
// would, prints one line per game event and a summary, and quits once the
// asked number of levels has ended or the frame budget is spent.

#include <charconv>
#include <cstdio>
#include <string_view>

#include "app/PlaySession.h"
#include "engine/core/Log.h"

namespace {

void PrintUsage(std::FILE* out) {
  const app::PlaySession::Options defaults;
  std::fprintf(out,
               "usage: vesk-dive [--levels N] [--frames N] [--data-dir DIR] [--input scripted]\n"
               "                 [--debug-variables] [--help]\n"
               "  --levels N         end after N levels have ended, 0 for no limit (default %lld,\n"
               "                     or 0 when only --frames is given)\n"
               "  --frames N         run at most N frames headless, then quit (default %lld)\n"
               "  --data-dir DIR     keep the settings store (progress) in DIR (default: in memory)\n"
               "  --input scripted   the player's input source (the only one so far)\n"
               "  --debug-variables  log every change of every variable\n"
               "  --help             print this text\n",
               defaults.levels, defaults.frames);
}

// A whole non-negative decimal number, nothing else.
bool ParseCount(std::string_view text, long long& count) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [next, error] = std::from_chars(text.data(), end, count);
  return error == std::errc() && next == end && count >= 0;
}

int Usage(const char* message) {
  std::fprintf(stderr, "vesk-dive: %s\n", message);
  PrintUsage(stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  app::PlaySession::Options options;
  bool levelsGiven = false;
  bool framesGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--help" || argument == "-h") {
      PrintUsage(stdout);
      return 0;
    }
    if (argument == "--frames") {
      if (!hasValue || !ParseCount(argv[i + 1], options.frames)) {
        return Usage("--frames needs a whole number of frames, 0 or more");
      }
      framesGiven = true;
      ++i;
    } else if (argument == "--levels") {
      if (!hasValue || !ParseCount(argv[i + 1], options.levels)) {
        return Usage("--levels needs a whole number of levels, 0 or more");
      }
      levelsGiven = true;
      ++i;
    } else if (argument == "--data-dir") {
      if (!hasValue || std::string_view(argv[i + 1]).empty()) return Usage("--data-dir needs a folder");
      options.dataDir = argv[++i];
    } else if (argument == "--input") {
      if (!hasValue || std::string_view(argv[i + 1]) != "scripted") {
        return Usage("--input takes 'scripted' (recorded input sequences are not available yet)");
      }
      ++i;
    } else if (argument == "--debug-variables") {
      options.debugVariables = true;
    } else {
      std::fprintf(stderr, "vesk-dive: unknown option '%.*s'\n", static_cast<int>(argument.size()), argument.data());
      PrintUsage(stderr);
      return 2;
    }
  }

  // A frame budget alone runs just that many frames, as it always has.
  if (framesGiven && !levelsGiven) options.levels = 0;
  app::PlaySession session(options);
  if (!session.Run()) return 1;
  if (options.levels > 0 && session.LevelsEnded() < options.levels) {
    std::fprintf(stderr, "vesk-dive: the frame budget ended before %lld level(s) ended\n", options.levels);
    return 1;
  }
  std::printf("vesk-dive: quit\n");
  return 0;
}
