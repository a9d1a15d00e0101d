#pragma once

// Times each call of a benchmark loop and reports the distribution as the
// counters median_us, p99_us and max_us; answers the median in
// microseconds (0 when nothing ran). A call that answers false ends the
// benchmark with an error. `between` runs after each call, untimed.

#include <benchmark/benchmark.h>

#include <functional>

double MeasureLatency(benchmark::State& state, const std::function<bool()>& once,
                      const std::function<void()>& between = {});
