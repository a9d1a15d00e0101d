#include "LatencyCounters.h"

#include <algorithm>
#include <chrono>
#include <vector>

double MeasureLatency(benchmark::State& state, const std::function<bool()>& once,
                      const std::function<void()>& between)
{
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = once();
        const auto end = std::chrono::steady_clock::now();
        if (!ok) {
            state.SkipWithError("send failed");
            return 0.0;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        if (between) {
            state.PauseTiming();
            between();
            state.ResumeTiming();
        }
    }
    if (micros.empty())
        return 0.0;
    std::sort(micros.begin(), micros.end());
    const auto at = [&micros](double q) { return micros[static_cast<std::size_t>(q * double(micros.size() - 1))]; };
    state.counters["median_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    return at(0.50);
}
