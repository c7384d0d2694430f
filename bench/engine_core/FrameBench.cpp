// Frame cost of N active behaviours with an update hook, against a plain
// loop making the same virtual calls on the same number of heap objects.
// Reports the ratio (goal: at most 1.5) and the heap allocations made in a
// steady-state frame (goal: 0), counted by replacing global operator new.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

// The same work in both: one virtual call that bumps a counter.
long long g_sink = 0;

class Spinner : public engine::Behaviour {
 protected:
  [[gnu::noinline]] void Update() override { ++g_sink; }
};

class PlainBase {
 public:
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};
class PlainSpinner : public PlainBase {
 public:
  [[gnu::noinline]] void Update() override { ++g_sink; }
};
// The same, as large as a Spinner: the same memory walk.
class PaddedSpinner : public PlainSpinner {
  unsigned char _padding[sizeof(Spinner) - sizeof(PlainSpinner)] = {};
};

double TimePlainLoop(const std::vector<std::unique_ptr<PlainBase>>& objects) {
  const auto t0 = std::chrono::steady_clock::now();
  for (const auto& object : objects) {
    PlainBase* opaque = object.get();
    asm volatile("" : "+r"(opaque));  // keep the call virtual, as the engine's is
    opaque->Update();
  }
  benchmark::ClobberMemory();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void FrameVersusPlainLoop(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::Log::SetConsoleEnabled(false);
  auto context = std::make_unique<engine::Engine>();
  context->GetTime().SetFixedDeltaTime(1000.0);  // update hooks only
  for (int i = 0; i < count; ++i) engine::GameObject::Create("spinner")->AddComponent<Spinner>();
  std::vector<std::unique_ptr<PlainBase>> plain;
  std::vector<std::unique_ptr<PlainBase>> padded;
  for (int i = 0; i < count; ++i) {
    plain.push_back(std::make_unique<PlainSpinner>());
    padded.push_back(std::make_unique<PaddedSpinner>());
  }
  // Warm up: starts run, lists settle.
  for (int i = 0; i < 3; ++i) context->StepFrame(1.0 / 60.0);

  using Clock = std::chrono::steady_clock;
  double frameSeconds = 0.0;
  double plainSeconds = 0.0;
  double paddedSeconds = 0.0;
  long long allocations = 0;
  long long frames = 0;
  for (auto _ : state) {
    const long long before = bench::AllocationCounter::Count();
    const auto t0 = Clock::now();
    context->StepFrame(1.0 / 60.0);
    const auto t1 = Clock::now();
    allocations += bench::AllocationCounter::Count() - before;
    plainSeconds += TimePlainLoop(plain);
    paddedSeconds += TimePlainLoop(padded);
    frameSeconds += std::chrono::duration<double>(t1 - t0).count();
    ++frames;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  benchmark::DoNotOptimize(g_sink);
  state.counters["frame_us"] = frameSeconds / frames * 1e6;
  state.counters["plain_loop_us"] = plainSeconds / frames * 1e6;
  state.counters["padded_loop_us"] = paddedSeconds / frames * 1e6;
  // Against the compact objects, and against objects of a Spinner's size
  // (which separates the loop's own cost from the objects' memory footprint).
  state.counters["ratio"] = plainSeconds > 0 ? frameSeconds / plainSeconds : 0.0;
  state.counters["ratio_same_size"] = paddedSeconds > 0 ? frameSeconds / paddedSeconds : 0.0;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  context.reset();
  engine::Log::SetConsoleEnabled(true);
}

BENCHMARK(FrameVersusPlainLoop)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
