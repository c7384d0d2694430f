// One write to a variable with 10 bound callbacks (dispatch, then the store
// write), side by side with calling 10 plain callbacks. The write must not
// allocate once the store holds the key: every benchmark counts the heap
// allocations per iteration and fails when a write makes any.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <string>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "variables/VeskInt.h"

namespace {

std::atomic<long long> g_allocations{0};

}  // namespace

// The replacements pair malloc with free; g++ cannot see that once inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace {

constexpr int kCallbacks = 10;

void ReportAllocations(benchmark::State& state, long long before) {
  const double perIteration =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["allocs_per_iter"] = perIteration;
  if (perIteration > 0.0) state.SkipWithError("heap allocation in steady state");
}

void BM_PlainCallbacks(benchmark::State& state) {
  int sink = 0;
  std::vector<std::function<void()>> callbacks;
  for (int i = 0; i < kCallbacks; ++i) callbacks.emplace_back([&sink] { ++sink; });
  const long long before = g_allocations.load();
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
  const long long before = g_allocations.load();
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
  const long long before = g_allocations.load();
  for (auto _ : state) {
    variable->value(++next);
    benchmark::DoNotOptimize(sink);
  }
  ReportAllocations(state, before);
  context.reset();
  engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_VariableWriteTypedCallbacks);

// Prints the runs as usual, then each variable write over the plain calls.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto plain = reporter.times.find("BM_PlainCallbacks");
  for (const char* name : {"BM_VariableWrite", "BM_VariableWriteTypedCallbacks"}) {
    const auto measured = reporter.times.find(name);
    if (plain != reporter.times.end() && measured != reporter.times.end() && plain->second > 0) {
      std::printf("ratio %s / 10 plain callbacks: %.2f\n", name, measured->second / plain->second);
    }
  }
  benchmark::Shutdown();
  return 0;
}
