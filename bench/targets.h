// Each benchmark is judged by its ratio to a baseline measured in the same
// run (the same statements straight through SQLite, or the same call on an
// empty year), never by a time of its own: the ratio holds on any machine.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace hal::bench {

// Which of a benchmark's times a ratio takes: the wall time, or the CPU time
// of the benchmark's thread. A save that waits on the disk's flush spends
// most of its wall time waiting; its CPU time is the program's own cost.
enum class Clock { Wall, Cpu };

struct Target {
    std::string what;      // what the line reports
    std::string measured;  // the benchmark's name, e.g. "BM_Save/100000"
    std::string baseline;  // the benchmark it is compared with
    std::string against;   // what the baseline is, for the line
    double atMost;         // the largest ratio that meets the target; 0 shows the ratio alone
    Clock measuredClock = Clock::Wall;
    Clock baselineClock = Clock::Wall;
};

// A benchmark that times a second loop in turns with its own (in_turns.h)
// gives that loop's time per iteration, in seconds, in the counters named
// by its tag and these suffixes; a target names that time as the baseline
// inTurnsWith(the benchmark's name, the tag).
inline constexpr const char* kWallSuffix = "_wall";
inline constexpr const char* kCpuSuffix = "_cpu";
inline std::string inTurnsWith(const std::string& benchmark, const std::string& tag) {
    return benchmark + ":" + tag;
}
// The tag of the program's statements run straight through SQLite.
inline constexpr const char* kRawTag = "raw";
inline std::string rawOf(const std::string& benchmark) {
    return inTurnsWith(benchmark, kRawTag);
}

// Sets up as the program does when it starts (memory, SQLite), then runs
// the benchmarks of the program (Google Benchmark's own flags apply),
// then prints one line per target: the ratio, its baseline and the target.
// Returns the program's exit code: 0 when every target is met, 1 when one is
// missed or could not be measured.
int runBenchmarks(int argc, char** argv, const std::vector<Target>& targets);

// Hands over the release of a fixture made for the whole run (a year file
// with its open connections): runBenchmarks calls it, latest first, once the
// benchmarks are done, while the program's QCoreApplication still stands. A
// fixture left to the end of the program would close its connections after
// Qt's own statics are gone, and the program would crash on its way out.
void releaseAfterRun(std::function<void()> release);

}  // namespace hal::bench
