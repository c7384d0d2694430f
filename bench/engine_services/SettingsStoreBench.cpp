// 100,000 settings writes and one flush, beside writing the same bytes to a
// file directly (open, write, fsync, close: the durability a flush gives).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/RatioReporter.h"
#include "engine/services/SettingsStore.h"

namespace {

// Times filling a settings store and flushing it to disk against writing an equal set of bytes
// with plain system calls. Both benchmarks fill their store through the same helper, so they end
// up with the same entries, and the baseline does this before its timed loop. The reporter
// collects both results while they run, and main then divides one by the other.
constexpr int kWrites = 100'000;
// Fewer keys than writes, so each key is overwritten 100 times. As 1000 % 3 is 1, its type changes
// each round: key 0 gets an int at i = 0, a float at 1000 and a text at 2000.
constexpr int kKeys = 1'000;

// The process id keeps concurrent runs apart. Repeated calls give the same path, which main relies
// on to delete the folder.
std::filesystem::path BenchFolder() {
  auto path = std::filesystem::temp_directory_path() / ("vesk-bench-services-" + std::to_string(::getpid()));
  std::filesystem::create_directories(path);
  return path;
}

const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (int i = 0; i < kKeys; ++i) k.push_back("VeskVar" + std::to_string(i));
    return k;
  }();
  return keys;
}

// Variables write ints, floats and texts; a third of each.
void Write(engine::SettingsStore& store, int i) {
  const std::string& key = Keys()[static_cast<size_t>(i % kKeys)];
  switch (i % 3) {
    case 0: store.SetInt(key, i); break;
    case 1: store.SetFloat(key, static_cast<float>(i) * 0.5f); break;
    default: store.SetString(key, "value of the variable"); break;
  }
}

void BM_SettingsStore_100kWritesAndFlush(benchmark::State& state) {
  const auto file = BenchFolder() / "settings.dat";
  size_t bytes = 0;
  for (auto _ : state) {
    engine::SettingsStore store(file);
    for (int i = 0; i < kWrites; ++i) Write(store, i);
    if (!store.Flush()) state.SkipWithError("flush failed");
    bytes = store.Serialize().size();
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_Baseline_DirectFileWrite(benchmark::State& state) {
  const auto file = BenchFolder() / "direct.dat";
  engine::SettingsStore store;
  for (int i = 0; i < kWrites; ++i) Write(store, i);
  const std::string bytes = store.Serialize();
  for (auto _ : state) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The chain stops at the first failure, and a short write counts as one, so fsync runs only
    // after a complete write.
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0) {
      state.SkipWithError("write failed");
    }
    ::close(fd);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

BENCHMARK(BM_SettingsStore_100kWritesAndFlush)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_DirectFileWrite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (const auto ratio = reporter.Ratio("BM_SettingsStore_100kWritesAndFlush", "BM_Baseline_DirectFileWrite")) {
    std::printf("ratio settings store / direct write: %.2f\n", *ratio);
  }
  std::error_code ec;
  // The error_code overload keeps a failed cleanup from throwing.
  std::filesystem::remove_all(BenchFolder(), ec);
  benchmark::Shutdown();
  return 0;
}
