// vesk-dive: plays the game. With a display (or --window) it opens a window
// and the player plays with the mouse; otherwise (or with --headless) it
// boots the game's "Splash" scene headless and plays: it steps frames of
// 1/60 s of game time, taps the interface's buttons as a player would, prints
// one line per game event and a summary, and quits once the asked number of
// levels has ended or the frame budget is spent. Headless, the player's diver
// plays a scripted player's touches or replays a recorded input sequence,
// and the first level played can be recorded to a file. A windowed game
// keeps its progress in the user's data folder unless --data-dir names
// another; headless it stays in memory. --developer plays in a window as
// inside the engine's editor (the developer tools of the main menu).
//
// Exit codes: 0 played, 1 the game could not boot, no window could be had
// (--window without a display included), the asked levels did not end in
// the frame budget or the recording could not be written, 2 a wrong
// command line or a missing or malformed replay file (nothing played).

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "app/DefaultDataFolder.h"
#include "app/PlaySession.h"
#include "app/WindowedSession.h"
#include "engine/presenter/Presenter.h"
#include "engine/core/Log.h"

namespace {

void PrintUsage(std::FILE* out) {
  const app::PlaySession::Options defaults;
  const std::string folder(app::DefaultDataFolder::kFolderName);
  std::fprintf(out,
               "usage: vesk-dive [--window | --headless] [--developer] [--screenshot FILE] [--levels N]\n"
               "                 [--frames N] [--data-dir DIR] [--input scripted | --input replay FILE]\n"
               "                 [--record FILE] [--debug-variables] [--help]\n"
               "  --window           play in a window (an error when no display exists)\n"
               "  --headless         never open a window (default when no display exists)\n"
               "  --screenshot FILE  in a window: draw --frames frames (default 1), write them to\n"
               "                     FILE as PNG and quit\n"
               "  --levels N         end after N levels have ended, 0 for no limit (default %lld,\n"
               "                     or 0 when only --frames is given)\n"
               "  --frames N         run at most N frames headless, then quit (default %lld)\n"
               "  --developer        in a window, as inside the engine's editor: the main menu's DBG\n"
               "                     button opens the debug menu (cheats, tuning, the LAN link to a\n"
               "                     host tool), Tab moves the selection\n"
               "  --data-dir DIR     keep the settings store (progress) in DIR (default: in a window,\n"
               "                     $XDG_DATA_HOME/%s, else ~/.local/share/%s;\n"
               "                     headless, in memory)\n"
               "  --input scripted   the player's diver plays the scripted player's touches (default)\n"
               "  --input replay FILE\n"
               "                     the player's diver replays the recorded input sequence in FILE\n"
               "                     (headless), in every level played\n"
               "  --record FILE      record the player's inputs in the first level played and write\n"
               "                     them to FILE as a recorded input sequence (headless)\n"
               "  --debug-variables  log every change of every variable\n"
               "  --help             print this text\n",
               defaults.levels, defaults.frames, folder.c_str(), folder.c_str());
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
  engine::PresenterOptions window;
  bool developer = false;
  bool levelsGiven = false;
  bool framesGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--help" || argument == "-h") {
      PrintUsage(stdout);
      return 0;
    }
    if (argument == "--window" || argument == "--headless") {
      const engine::WindowMode mode = argument == "--window" ? engine::WindowMode::Window : engine::WindowMode::Headless;
      if (window.windowMode != engine::WindowMode::Auto && window.windowMode != mode) {
        return Usage("--window and --headless exclude each other");
      }
      window.windowMode = mode;
    } else if (argument == "--developer") {
      developer = true;
    } else if (argument == "--screenshot") {
      if (!hasValue || std::string_view(argv[i + 1]).empty()) return Usage("--screenshot needs a file name");
      window.screenshotPath = argv[++i];
    } else if (argument == "--frames") {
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
      const std::string_view source = hasValue ? argv[i + 1] : "";
      if (source == "scripted") {
        options.replayFile.reset();
        ++i;
      } else if (source == "replay") {
        if (i + 2 >= argc || std::string_view(argv[i + 2]).empty()) return Usage("--input replay needs a file");
        options.replayFile = argv[i + 2];
        i += 2;
      } else {
        return Usage("--input takes 'scripted' or 'replay FILE'");
      }
    } else if (argument == "--record") {
      if (!hasValue || std::string_view(argv[i + 1]).empty()) return Usage("--record needs a file name");
      options.recordFile = argv[++i];
    } else if (argument == "--debug-variables") {
      options.debugVariables = true;
    } else {
      std::fprintf(stderr, "vesk-dive: unknown option '%.*s'\n", static_cast<int>(argument.size()), argument.data());
      PrintUsage(stderr);
      return 2;
    }
  }

  if (!window.screenshotPath.empty()) {
    if (window.windowMode == engine::WindowMode::Headless) return Usage("--screenshot needs a window");
    window.windowMode = engine::WindowMode::Window;
    if (framesGiven) {
      if (options.frames < 1 || options.frames > 1000000) return Usage("--screenshot needs --frames from 1 to 1000000");
      window.frames = static_cast<int>(options.frames);
    }
  }
  // Replays and recordings are made headless, frame by frame.
  if (options.replayFile || options.recordFile) {
    if (window.windowMode == engine::WindowMode::Window) {
      return Usage("--input replay and --record play headless, not in a window");
    }
    window.windowMode = engine::WindowMode::Headless;
  }
  // Developer mode is a windowed one: its touch input follows the mouse.
  if (developer) {
    if (window.windowMode == engine::WindowMode::Headless) return Usage("--developer plays in a window");
    window.windowMode = engine::WindowMode::Window;
  }
  if (options.recordFile) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(*options.recordFile, error).parent_path();
    if (error || !std::filesystem::is_directory(folder, error)) {
      return Usage("--record needs a file in a folder that exists");
    }
  }
  // Asked for a window where no display exists: SDL could only fall back to
  // a driver that shows nothing, and the game would wait on a window no one
  // sees.
  if (window.windowMode == engine::WindowMode::Window && !engine::Presenter::DisplayAvailable()) {
    std::fprintf(stderr, "vesk-dive: %s needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set\n",
                 window.screenshotPath.empty() ? "--window" : "--screenshot");
    return 1;
  }
  if (engine::Presenter::WantsWindow(window)) {
    app::WindowedSession::Options windowed;
    windowed.presenter = window;
    windowed.developer = developer;
    // A window is a player's game: progress is kept unless asked otherwise.
    windowed.dataDir = options.dataDir ? options.dataDir : app::DefaultDataFolder::Find();
    if (!windowed.dataDir) {
      std::fprintf(stderr, "vesk-dive: neither $XDG_DATA_HOME nor $HOME names a folder; progress stays in memory\n");
    }
    switch (app::WindowedSession::Run(windowed)) {
      case app::WindowedSession::Outcome::Played:
        std::printf("vesk-dive: quit\n");
        return 0;
      case app::WindowedSession::Outcome::Failed:
        return 1;
      case app::WindowedSession::Outcome::NoWindow:
        if (window.windowMode == engine::WindowMode::Window) {
          std::fprintf(stderr, "vesk-dive: no window could be opened\n");
          return 1;
        }
        std::fprintf(stderr, "vesk-dive: no window could be opened; playing headless\n");
        break;
    }
  }

  // A frame budget alone runs just that many frames, as it always has.
  if (framesGiven && !levelsGiven) options.levels = 0;
  app::PlaySession session(options);
  switch (session.Run()) {
    case app::PlaySession::Outcome::Played:
      break;
    case app::PlaySession::Outcome::BadReplay:
      return 2;
    case app::PlaySession::Outcome::BootFailed:
    case app::PlaySession::Outcome::RecordFailed:
      return 1;
  }
  if (options.levels > 0 && session.LevelsEnded() < options.levels) {
    std::fprintf(stderr, "vesk-dive: the frame budget ended before %lld level(s) ended\n", options.levels);
    return 1;
  }
  std::printf("vesk-dive: quit\n");
  return 0;
}
