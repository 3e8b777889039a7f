#pragma once

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

// Times each run of the treadfall program with args, from its start to its exit, as the
// iteration's manual time. Without an X display the program draws through SDL's offscreen
// driver. A run that fails skips the benchmark with its reason.
void timeProgramRuns(benchmark::State& state, const std::vector<std::string>& args);

} // namespace bench
