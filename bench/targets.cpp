#include "targets.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#include <unistd.h>

namespace hal::bench {
namespace {

// Keeps each benchmark's time per iteration, in seconds: the median of its
// repetitions when it has them.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    // Colours only on a terminal, not in a log.
    RecordingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Aggregate && !median) continue;
            const std::string name = r.run_name.str();
            if (!median && medians_.count(name)) continue;
            const double seconds =
                r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            (median ? medians_ : singles_)[name] = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Zero when the benchmark did not run or failed.
    double seconds(const std::string& name) const {
        if (auto it = medians_.find(name); it != medians_.end()) return it->second;
        if (auto it = singles_.find(name); it != singles_.end()) return it->second;
        return 0.0;
    }

  private:
    std::map<std::string, double> medians_, singles_;
};

}  // namespace

int runBenchmarks(int argc, char** argv, const std::vector<Target>& targets) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool allMet = true;
    std::printf("\n");
    for (const Target& t : targets) {
        const double measured = reporter.seconds(t.measured);
        const double baseline = reporter.seconds(t.baseline);
        if (measured <= 0.0 || baseline <= 0.0) {
            std::printf("%-58s   not measured          target at most %.2fx  MISSED\n",
                        t.what.c_str(), t.atMost);
            allMet = false;
            continue;
        }
        const double ratio = measured / baseline;
        const bool met = ratio <= t.atMost;
        allMet = allMet && met;
        std::printf("%-58s %7.4fx %-14s target at most %.2fx  %s\n", t.what.c_str(), ratio,
                    t.against.c_str(), t.atMost, met ? "met" : "MISSED");
    }
    std::fflush(stdout);
    return allMet ? 0 : 1;
}

}  // namespace hal::bench
