// The shipped game's frame, played headless as `vesk-dive --headless` plays
// it: booted from "Splash" with the settings store in memory, the scripted
// player on the player's diver, the interface's buttons tapped as a player
// would. Measured against an empty engine's frame in the same run:
// - steady frames of a level (the time, and the heap allocations they make,
//   counted by replacing global operator new; goal: 0);
// - whole played levels, from the Play tap to the next main menu, as game
//   time over wall time (goal: at least 200x real time).
// The figures are printed last.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "bench/common/RatioReporter.h"
#include "content/GameContent.h"
#include "content/ScreenProbe.h"
#include "content/ScriptedPlayer.h"
#include "content/SplashScene.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/GameData.h"
#include "variables/VeskEvent.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// The shipped game in a fresh engine context, driven the way the headless
// program drives it.
class HeadlessGame {
 public:
  HeadlessGame() {
    engine::Log::SetConsoleEnabled(false);
    _engine = std::make_unique<engine::Engine>();
    content::GameContent::Register();
    _data = content::GameContent::LoadGameData();
    if (_data == nullptr) return;
    _data->onLevelLoaded->BindListener(vesk::VeskEvent::Callback([this] { ++_loads; }));
    _data->onLevelEnd->BindListener(vesk::VeskEvent::Callback([this] { ++_ends; }));
    _engine->Boot(content::GameContent::kBootSceneName, content::GameContent::kBootScenePath,
                  &content::SplashScene::Build);
    _player = std::make_unique<content::ScriptedPlayer>(*_engine);
  }
  ~HeadlessGame() {
    _player.reset();
    _engine->App().Quit();
    _engine.reset();
    engine::Log::SetConsoleEnabled(true);
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  bool Booted() const { return _data != nullptr; }
  long long Frames() const { return _frames; }
  bool Playing() const { return content::ScreenProbe::Shown(vesk::MenuState::Game) && _ends == _endsAtStart; }

  // One frame, then the scripted player's touch for the next.
  void Step() {
    _engine->StepFrame(kFrame);
    _player->Play();
    ++_frames;
  }

  // From the moment a level is loaded behind the main menu into its play.
  bool EnterLevel() {
    const int loads = _loadsSeen;
    if (!StepUntil([&] { return content::ScreenProbe::Shown(vesk::MenuState::Main) && _loads > loads; }, 20.0)) return false;
    _loadsSeen = _loads;
    if (!StepUntil([] { return content::ScreenProbe::Tap("Play"); }, 5.0)) return false;
    _endsAtStart = _ends;
    return StepUntil([] { return content::ScreenProbe::Shown(vesk::MenuState::Game); }, 10.0);
  }
  // Plays the level to its end, then back to the main menu with the next
  // level (or the same one again) loaded behind it.
  bool FinishLevel() {
    if (!StepUntil([&] { return _ends > _endsAtStart; }, 300.0)) return false;
    if (!StepUntil([] { return content::ScreenProbe::Tap("Continue") || content::ScreenProbe::Tap("Retry"); }, 10.0)) return false;
    return StepUntil([&] { return content::ScreenProbe::Shown(vesk::MenuState::Main) && _loads > _loadsSeen; }, 20.0);
  }

 private:
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  std::unique_ptr<engine::Engine> _engine;
  vesk::GameData* _data = nullptr;
  std::unique_ptr<content::ScriptedPlayer> _player;
  int _loads = 0;
  int _loadsSeen = 0;
  int _ends = 0;
  int _endsAtStart = 0;
  long long _frames = 0;
};

// The baseline: a frame of an engine context with nothing in it.
void BM_EmptyEngineFrame(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  auto context = std::make_unique<engine::Engine>();
  for (int i = 0; i < 3; ++i) context->StepFrame(kFrame);
  for (auto _ : state) {
    const auto t0 = Clock::now();
    context->StepFrame(kFrame);
    state.SetIterationTime(Seconds(t0, Clock::now()));
  }
  context.reset();
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_EmptyEngineFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Frames of the first level once its play has settled (two seconds in):
// the time per frame, and the heap allocations of the median frame (a
// steady one: presses, splashes, scores and respawns allocate in the few
// frames they happen in), their mean, and the share of frames with none.
void BM_SteadyFrame(benchmark::State& state) {
  HeadlessGame game;
  if (!game.Booted() || !game.EnterLevel()) {
    state.SkipWithError("the game did not reach a level");
    return;
  }
  for (int i = 0; i < 120; ++i) game.Step();
  std::vector<long long> allocations;
  allocations.reserve(static_cast<std::size_t>(state.max_iterations));
  double seconds = 0.0;
  for (auto _ : state) {
    const long long before = bench::AllocationCounter::Count();
    const auto t0 = Clock::now();
    game.Step();
    const auto t1 = Clock::now();
    allocations.push_back(bench::AllocationCounter::Count() - before);
    seconds += Seconds(t0, t1);
    state.SetIterationTime(Seconds(t0, t1));
  }
  if (!game.Playing()) state.SkipWithError("the level ended inside the measured frames");
  const auto frames = static_cast<double>(allocations.size());
  const double total = static_cast<double>(std::accumulate(allocations.begin(), allocations.end(), 0LL));
  const auto none = static_cast<double>(std::count(allocations.begin(), allocations.end(), 0LL));
  std::nth_element(allocations.begin(), allocations.begin() + static_cast<std::ptrdiff_t>(allocations.size() / 2),
                   allocations.end());
  state.counters["allocs_median_frame"] = static_cast<double>(allocations[allocations.size() / 2]);
  state.counters["allocs_per_frame"] = total / frames;
  state.counters["frames_without_alloc"] = none / frames;
  state.counters["frame_us"] = seconds / frames * 1e6;
}
BENCHMARK(BM_SteadyFrame)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

// Three whole levels in a row, as `vesk-dive --headless --levels 3` plays
// them: one iteration is one level, from the Play tap to the next menu.
void BM_PlayedLevel(benchmark::State& state) {
  HeadlessGame game;
  if (!game.Booted()) {
    state.SkipWithError("the game did not boot");
    return;
  }
  double wall = 0.0;
  long long frames = 0;
  for (auto _ : state) {
    const long long framesBefore = game.Frames();
    const auto t0 = Clock::now();
    const bool played = game.EnterLevel() && game.FinishLevel();
    const auto t1 = Clock::now();
    if (!played) {
      state.SkipWithError("a level did not play to its end");
      return;
    }
    wall += Seconds(t0, t1);
    frames += game.Frames() - framesBefore;
    state.SetIterationTime(Seconds(t0, t1));
  }
  const double gameSeconds = static_cast<double>(frames) * kFrame;
  state.counters["game_s"] = gameSeconds;
  state.counters["wall_s"] = wall;
  state.counters["x_real_time"] = wall > 0.0 ? gameSeconds / wall : 0.0;
}
BENCHMARK(BM_PlayedLevel)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const std::string steady = "BM_SteadyFrame/iterations:300/manual_time";
  const auto median = reporter.Counter(steady, "allocs_median_frame");
  const auto mean = reporter.Counter(steady, "allocs_per_frame");
  const auto none = reporter.Counter(steady, "frames_without_alloc");
  const auto frameUs = reporter.Counter(steady, "frame_us");
  if (median && mean && none && frameUs) {
    std::printf("steady frame of a level: %.0f heap allocations (goal: 0), %.1f us", *median, *frameUs);
    if (const auto ratio = reporter.Ratio(steady, "BM_EmptyEngineFrame/manual_time")) {
      std::printf(" (%.0fx an empty engine's frame)", *ratio);
    }
    std::printf("; over 300 frames: %.2f allocations a frame, %.0f%% of the frames without any\n", *mean,
                *none * 100.0);
  }
  const auto realTime = reporter.Counter("BM_PlayedLevel/iterations:3/manual_time", "x_real_time");
  const auto gameSeconds = reporter.Counter("BM_PlayedLevel/iterations:3/manual_time", "game_s");
  const auto wallSeconds = reporter.Counter("BM_PlayedLevel/iterations:3/manual_time", "wall_s");
  if (realTime && gameSeconds && wallSeconds) {
    std::printf("three played levels: %.0fx real time (goal: at least 200x), %.1f s of game time in %.3f s\n",
                *realTime, *gameSeconds, *wallSeconds);
  }
  benchmark::Shutdown();
  return 0;
}
