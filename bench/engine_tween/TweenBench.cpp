// 10,000 concurrent float tweens advanced per frame, side by side with a plain
// loop evaluating the same eases over the same clock, and the heap allocations
// made per frame once the tweens run (the goal is none).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "bench/common/RatioReporter.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::Ease;
using engine::EaseKind;
using engine::LoopKind;
using engine::TweenManager;
using engine::UpdateKind;

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// Eases 1..35 in turn, so both sides evaluate the same mix.
EaseKind EaseFor(int i) { return static_cast<EaseKind>(1 + i % 35); }
float DurationFor(int i) { return 0.5f + static_cast<float>(i % 7) * 0.25f; }

void BM_TweenManager(benchmark::State& state) {
  TweenManager tweens;
  tweens.SetCapacity(kTweens, 0);
  std::vector<float> values(kTweens, 0.0f);
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[i];
    tweens.To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f, DurationFor(i))
        .SetEase(EaseFor(i))
        .SetLoops(-1, LoopKind::Yoyo);
  }
  tweens.Update(UpdateKind::Normal, kFrame, kFrame);  // every tween has started
  const long long before = bench::AllocationCounter::Count();
  long long frames = 0;
  for (auto _ : state) {
    tweens.Update(UpdateKind::Normal, kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCounter::Count() - before) / static_cast<double>(frames > 0 ? frames : 1);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenManager)->Unit(benchmark::kMicrosecond);

// The baseline: the same eases, durations and back-and-forth loops written as
// one plain loop over arrays.
void BM_PlainLoop(benchmark::State& state) {
  std::vector<float> values(kTweens, 0.0f), elapsed(kTweens, 0.0f), durations(kTweens);
  std::vector<EaseKind> eases(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    durations[i] = DurationFor(i);
    eases[i] = EaseFor(i);
  }
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) {
      const float d = durations[i];
      float t = elapsed[i] + kFrame;
      if (t >= 2.0f * d) t -= 2.0f * d;
      elapsed[i] = t;
      const float fraction = t < d ? t / d : 2.0f - t / d;
      values[i] = Ease::Evaluate(eases[i], fraction);
    }
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Repeated and interleaved with the baseline unless the command line says
  // otherwise; the ratios compare medians.
  bench::RatioReporter::Initialize(argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (const auto ratio = reporter.Ratio("BM_TweenManager", "BM_PlainLoop")) {
    std::printf("tween manager / plain loop: %.2fx\n", *ratio);
  }
  benchmark::Shutdown();
  return 0;
}
