#pragma once
// The console reporter of a bench program that compares its runs with a
// baseline measured in the same run: it prints the usual table and keeps each
// run's adjusted real time and user counters, by run name ("BM_Encode/1024",
// "BM_Tcp_RoundTrip_Transport/real_time"), for the ratios and figures the
// program prints at the end.

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      _times[run.benchmark_name()] = run.GetAdjustedRealTime();
      for (const auto& [name, counter] : run.counters) _counters[run.benchmark_name()][name] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // The time of run `ours` over the time of run `baseline`; none when either
  // did not run (filtered out, or skipped) or the baseline took no time.
  std::optional<double> Ratio(const std::string& ours, const std::string& baseline) const {
    const auto a = _times.find(ours);
    const auto b = _times.find(baseline);
    if (a == _times.end() || b == _times.end() || !(b->second > 0.0)) return std::nullopt;
    return a->second / b->second;
  }

  // The user counter `name` of run `run`; none when either is missing.
  std::optional<double> Counter(const std::string& run, const std::string& name) const {
    const auto found = _counters.find(run);
    if (found == _counters.end()) return std::nullopt;
    const auto counter = found->second.find(name);
    if (counter == found->second.end()) return std::nullopt;
    return counter->second;
  }

 private:
  std::map<std::string, double> _times;
  std::map<std::string, std::map<std::string, double>> _counters;
};

}  // namespace bench
