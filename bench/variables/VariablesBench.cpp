// One write to a variable with 10 bound callbacks (dispatch, then the store
// write), side by side with calling 10 plain callbacks. The write must not
// allocate once the store holds the key: every benchmark counts the heap
// allocations per iteration and fails when a write makes any.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "bench/common/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "variables/VeskInt.h"

namespace {

constexpr int kCallbacks = 10;

void ReportAllocations(benchmark::State& state, long long before) {
  const double perIteration =
      static_cast<double>(bench::AllocationCounter::Count() - before) / static_cast<double>(state.iterations());
  state.counters["allocs_per_iter"] = perIteration;
  if (perIteration > 0.0) state.SkipWithError("heap allocation in steady state");
}

void BM_PlainCallbacks(benchmark::State& state) {
  int sink = 0;
  std::vector<std::function<void()>> callbacks;
  for (int i = 0; i < kCallbacks; ++i) callbacks.emplace_back([&sink] { ++sink; });
  const long long before = bench::AllocationCounter::Count();
  for (auto _ : state) {
    for (const auto& callback : callbacks) callback();
    benchmark::DoNotOptimize(sink);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_PlainCallbacks);

void BM_VariableWrite(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  auto context = std::make_unique<engine::Engine>();
  engine::Services::Current();
  auto* variable = engine::Object::Create<vesk::VeskInt>();
  variable->SetName("benchScore");
  variable->type = vesk::VeskDataAsset::VeskVarType::SmartSaved;
  int sink = 0;
  for (int i = 0; i < kCallbacks; ++i) variable->BindListener([&sink] { ++sink; });
  variable->value(0);  // the store now holds the key
  int next = 0;
  const long long before = bench::AllocationCounter::Count();
  for (auto _ : state) {
    variable->value(++next);
    benchmark::DoNotOptimize(sink);
  }
  ReportAllocations(state, before);
  context.reset();
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_VariableWrite);

void BM_VariableWriteTypedCallbacks(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  auto context = std::make_unique<engine::Engine>();
  engine::Services::Current();
  auto* variable = engine::Object::Create<vesk::VeskInt>();
  variable->SetName("benchTyped");
  long long sink = 0;
  for (int i = 0; i < kCallbacks; ++i) variable->BindListener(vesk::VeskInt::CallbackT([&sink](int v) { sink += v; }));
  variable->value(0);
  int next = 0;
  const long long before = bench::AllocationCounter::Count();
  for (auto _ : state) {
    variable->value(++next);
    benchmark::DoNotOptimize(sink);
  }
  ReportAllocations(state, before);
  context.reset();
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_VariableWriteTypedCallbacks);


}  // namespace

int main(int argc, char** argv) {
  // Repeated and interleaved with the baseline unless the command line says
  // otherwise; the ratios compare medians.
  bench::RatioReporter::Initialize(argc, argv);
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* name : {"BM_VariableWrite", "BM_VariableWriteTypedCallbacks"}) {
    if (const auto ratio = reporter.Ratio(name, "BM_PlainCallbacks")) {
      std::printf("ratio %s / 10 plain callbacks: %.2f\n", name, *ratio);
    }
  }
  benchmark::Shutdown();
  return 0;
}
