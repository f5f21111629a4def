// Each benchmark is judged by its ratio to a baseline measured in the same
// run (the same statements straight through SQLite, or the same call on an
// empty year), never by a time of its own: the ratio holds on any machine.
#pragma once

#include <string>
#include <vector>

namespace hal::bench {

struct Target {
    std::string what;      // what the line reports
    std::string measured;  // the benchmark's name, e.g. "BM_Save/100000"
    std::string baseline;  // the benchmark it is compared with
    std::string against;   // what the baseline is, for the line
    double atMost;         // the largest ratio that meets the target
};

// Runs the benchmarks of the program (Google Benchmark's own flags apply),
// then prints one line per target: the ratio, its baseline and the target.
// Returns the program's exit code: 0 when every target is met, 1 when one is
// missed or could not be measured.
int runBenchmarks(int argc, char** argv, const std::vector<Target>& targets);

}  // namespace hal::bench
