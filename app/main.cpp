// vesk-dive: boots the registered scene headless and runs it for a number of
// frames, paced to the target frame rate by the monotonic clock.

#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string_view>
#include <thread>

#include "app/BootScene.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MonotonicClock.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

constexpr long long kDefaultFrames = 60;

void PrintUsage(std::FILE* out) {
  std::fprintf(out,
               "usage: vesk-dive [--frames N] [--help]\n"
               "  --frames N  run N frames headless, then quit (default %lld)\n"
               "  --help      print this text\n",
               kDefaultFrames);
}

// A whole non-negative decimal number, nothing else.
bool ParseFrameCount(std::string_view text, long long& frames) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [next, error] = std::from_chars(text.data(), end, frames);
  return error == std::errc() && next == end && frames >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  long long frames = kDefaultFrames;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      PrintUsage(stdout);
      return 0;
    }
    if (argument == "--frames") {
      if (i + 1 >= argc || !ParseFrameCount(argv[i + 1], frames)) {
        std::fprintf(stderr, "vesk-dive: --frames needs a whole number of frames, 0 or more\n");
        PrintUsage(stderr);
        return 2;
      }
      ++i;
      continue;
    }
    std::fprintf(stderr, "vesk-dive: unknown option '%.*s'\n", static_cast<int>(argument.size()), argument.data());
    PrintUsage(stderr);
    return 2;
  }

  engine::Engine context(std::make_unique<engine::MonotonicClock>());
  const app::BootScene& boot = app::BootScene::Registered();
  engine::Scene& scene = context.Boot(boot.name, boot.path, boot.build);
  std::printf("vesk-dive: booted scene '%s' headless\n", scene.Name().c_str());

  using Clock = std::chrono::steady_clock;
  auto nextFrame = Clock::now();
  for (long long frame = 0; frame < frames && !context.HasQuit(); ++frame) {
    context.RunFrame();
    const double interval = context.GetTime().TargetFrameInterval();
    nextFrame += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
    std::this_thread::sleep_until(nextFrame);
  }
  const engine::Time& time = context.GetTime();
  std::printf("vesk-dive: ran %lld frames, %.3f s of game time, %.3f s real time\n",
              static_cast<long long>(time.FrameCount()), time.TimeSinceStart(), time.RealtimeSinceStartup());
  context.App().Quit();
  std::printf("vesk-dive: quit\n");
  return 0;
}
