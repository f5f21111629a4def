/*
 * Runs the registered benchmarks, keeps their times by name as they are reported, and turns them
 * into ratios judged against the targets. The reporter fills its maps while the library runs; only
 * afterwards does runBenchmarks release the fixtures and look up both times of each target.
 * Fixtures hand in their releases through a list shared by the whole program, which is emptied
 * after one pass.
 */
#include "targets.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <utility>

#include <unistd.h>

#include "platform/start_up.h"

namespace hal::bench {
namespace {

// Keeps each benchmark's wall and CPU times per iteration, in seconds: the
// median of its repetitions when it has them.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    // Colours only on a terminal, not in a log.
    RecordingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // A failed run stores nothing, so its target later reads as not measured.
            if (r.error_occurred) continue;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Aggregate && !median) continue;
            const std::string name = r.run_name.str();
            // run_name carries no aggregate suffix, so a median and its single repetitions share
            // one name. Without a median, the last repetition reported is the one kept.
            if (!median && medians_.count(name)) continue;
            // The multiplier is the number of units in a second: 250 ms / 1000 is stored as 0.25.
            const double unit = benchmark::GetTimeUnitMultiplier(r.time_unit);
            auto& times = median ? medians_ : singles_;
            times[name] = {r.GetAdjustedRealTime() / unit, r.GetAdjustedCPUTime() / unit};
            // A loop timed in turns with this one: a pair of its counters.
            const std::string wallSuffix = kWallSuffix;
            // For BM_WTRateRebuild, the counter "raw_wall" yields the tag "raw", is paired with
            // "raw_cpu" and stored under "BM_WTRateRebuild:raw". These values are in seconds
            // already, so they are not divided by the unit. A counter without its partner is
            // passed over.
            for (const auto& [counter, wall] : r.counters) {
                if (counter.size() <= wallSuffix.size() ||
                    counter.compare(counter.size() - wallSuffix.size(), wallSuffix.size(),
                                    wallSuffix) != 0)
                    continue;
                const std::string tag = counter.substr(0, counter.size() - wallSuffix.size());
                const auto cpu = r.counters.find(tag + kCpuSuffix);
                if (cpu != r.counters.end())
                    times[inTurnsWith(name, tag)] = {wall.value, cpu->second.value};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Zero when the benchmark did not run or failed.
    double seconds(const std::string& name, Clock clock) const {
        const Times* t = nullptr;
        // A median wins over a single run whatever order they were reported in.
        if (auto it = medians_.find(name); it != medians_.end())
            t = &it->second;
        else if (auto it = singles_.find(name); it != singles_.end())
            t = &it->second;
        if (!t) return 0.0;
        return clock == Clock::Cpu ? t->cpu : t->wall;
    }

  private:
    struct Times {
        double wall = 0.0;
        double cpu = 0.0;
    };
    std::map<std::string, Times> medians_, singles_;
};

// Built on first call, so a fixture can register before or during the run.
std::vector<std::function<void()>>& releases() {
    static std::vector<std::function<void()>> r;
    return r;
}

// The line's baseline, with the clock when it is not the wall's.
std::string baselineText(const Target& t) {
    if (t.measuredClock == t.baselineClock)
        return t.measuredClock == Clock::Cpu ? t.against + " (CPU)" : t.against;
    return t.against;
}

}  // namespace

void releaseAfterRun(std::function<void()> release) {
    releases().push_back(std::move(release));
}

int runBenchmarks(int argc, char** argv, const std::vector<Target>& targets) {
    // Set up as the program sets itself up, before any fixture opens a file.
    hal::KeepFreedHeap();
    hal::ConfigureSqlite();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Latest first, since a later fixture may hold connections into an earlier one's files.
    for (auto it = releases().rbegin(); it != releases().rend(); ++it) (*it)();
    releases().clear();

    bool allMet = true;
    std::printf("\n");
    for (const Target& t : targets) {
        const double measured = reporter.seconds(t.measured, t.measuredClock);
        const double baseline = reporter.seconds(t.baseline, t.baselineClock);
        const std::string against = baselineText(t);
        // Zero stands for no time, so this also guards the division below. A missing time fails
        // the program only where the target sets a limit.
        if (measured <= 0.0 || baseline <= 0.0) {
            if (t.atMost <= 0.0) {
                std::printf("%-58s   not measured\n", t.what.c_str());
                continue;
            }
            std::printf("%-58s   not measured          target at most %.2fx  MISSED\n",
                        t.what.c_str(), t.atMost);
            allMet = false;
            continue;
        }
        // For example, 0.6 s against 0.25 s is 2.40x, which meets a limit of 3.0; a ratio equal to
        // the limit still passes.
        const double ratio = measured / baseline;
        if (t.atMost <= 0.0) {
            std::printf("%-58s %7.4fx %-14s (no target)\n", t.what.c_str(), ratio, against.c_str());
            continue;
        }
        const bool met = ratio <= t.atMost;
        allMet = allMet && met;
        std::printf("%-58s %7.4fx %-14s target at most %.2fx  %s\n", t.what.c_str(), ratio,
                    against.c_str(), t.atMost, met ? "met" : "MISSED");
    }
    std::fflush(stdout);
    return allMet ? 0 : 1;
}

}  // namespace hal::bench
