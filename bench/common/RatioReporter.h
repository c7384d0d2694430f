#pragma once
// The console reporter of a bench program that compares its runs with a
// baseline measured in the same run: it prints the usual table and keeps each
// run's adjusted real time and user counters, by run name ("BM_Encode/1024",
// "BM_Tcp_RoundTrip_Transport/real_time"), for the ratios and figures the
// program prints at the end.
//
// A run repeated (--benchmark_repetitions) counts by its median: the ratio of
// two runs is the median of ours over the median of the baseline's, and a
// counter is the median of its repetitions. `Initialize` gives a program's
// command line five repetitions, interleaved at random with those of the
// other runs, unless the command line says otherwise: on a shared or virtual
// machine the speed drifts between one run and the next, and a drift then
// falls on both sides of a ratio instead of on one.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate) {
        // Seen only when the table shows aggregates alone.
        if (run.aggregate_name != "median") continue;
        _medianTimes[name] = run.GetAdjustedRealTime();
        for (const auto& [counter, value] : run.counters) _medianCounters[name][counter] = value.value;
        continue;
      }
      _times[name].push_back(run.GetAdjustedRealTime());
      for (const auto& [counter, value] : run.counters) _counters[name][counter].push_back(value.value);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The time of run `ours` over the time of run `baseline`; none when either
  // did not run (filtered out, skipped, or failed) or the baseline took no
  // time.
  std::optional<double> Ratio(const std::string& ours, const std::string& baseline) const {
    const auto a = Time(ours);
    const auto b = Time(baseline);
    if (!a || !b || !(*b > 0.0)) return std::nullopt;
    return *a / *b;
  }

  // The user counter `name` of run `run`; none when either is missing.
  std::optional<double> Counter(const std::string& run, const std::string& name) const {
    if (const auto found = _counters.find(run); found != _counters.end()) {
      if (const auto counter = found->second.find(name); counter != found->second.end())
        return Median(counter->second);
    }
    if (const auto found = _medianCounters.find(run); found != _medianCounters.end()) {
      if (const auto counter = found->second.find(name); counter != found->second.end()) return counter->second;
    }
    return std::nullopt;
  }

  // benchmark::Initialize with the repetitions described above added in
  // front of the program's own arguments, unless these already set the
  // repetitions. On return `argc` and `argv` are what the library left of
  // the command line (for ReportUnrecognizedArguments).
  static void Initialize(int& argc, char**& argv, int repetitions = 5) {
    static std::vector<char*> arguments;
    static std::string count;
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.assign(argv, argv + argc);
    const bool chosen = std::any_of(arguments.begin(), arguments.end(), [](const char* argument) {
      return std::string_view(argument).starts_with("--benchmark_repetitions");
    });
    if (!chosen && repetitions > 1) {
      count = "--benchmark_repetitions=" + std::to_string(repetitions);
      arguments.insert(arguments.begin() + (argc > 0 ? 1 : 0), {count.data(), interleave});
    }
    argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);  // argv[argc], as the library expects
    argv = arguments.data();
    benchmark::Initialize(&argc, argv);
  }

 private:
  std::optional<double> Time(const std::string& run) const {
    if (const auto found = _times.find(run); found != _times.end() && !found->second.empty()) return Median(found->second);
    if (const auto found = _medianTimes.find(run); found != _medianTimes.end()) return found->second;
    return std::nullopt;
  }

  static double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
  }

  std::map<std::string, std::vector<double>> _times;
  std::map<std::string, double> _medianTimes;
  std::map<std::string, std::map<std::string, std::vector<double>>> _counters;
  std::map<std::string, std::map<std::string, double>> _medianCounters;
};

}  // namespace bench
