#pragma once
// The console reporter of a bench program that compares its runs with a
// baseline measured in the same run: it prints the usual table and keeps each
// run's adjusted real time, by run name ("BM_Encode/1024",
// "BM_Tcp_RoundTrip_Transport/real_time"), for the ratios the program prints
// at the end.

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }

  // The time of run `ours` over the time of run `baseline`; none when either
  // did not run (filtered out, or skipped) or the baseline took no time.
  std::optional<double> Ratio(const std::string& ours, const std::string& baseline) const {
    const auto a = times_.find(ours);
    const auto b = times_.find(baseline);
    if (a == times_.end() || b == times_.end() || !(b->second > 0.0)) return std::nullopt;
    return a->second / b->second;
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace bench
