#pragma once

#include "BareChannelHost.h"
#include "SimulatorChild.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

// What the local-link benchmarks measure against, in the same run: a bare
// host answering every message at once and the device simulator, each on
// objects of its own, and the bare round trip over the channel.
class ChannelBaseline {
public:
    static constexpr int kChannel = 15;

    // Starts the bare host and the simulator (before the process has any
    // thread: the host forks), names their objects after `tag` and this
    // process, runs `run`, then stops both. Failures are printed under
    // `name`; answers the process's exit code.
    int Run(const char* name, const std::string& tag, const std::function<void()>& run);

    // The prefix of the simulator's objects, for the link under test.
    const std::string& LinkPrefix() const { return m_linkPrefix; }

    // An empty message to the bare host and its answer; the median is kept.
    void MeasureBareRoundTrip(benchmark::State& state);
    // The median as a multiple of the bare one, once that was measured.
    void ReportAgainstBare(benchmark::State& state, double median) const;

private:
    std::string m_barePrefix;
    std::string m_linkPrefix;
    BareChannelHost m_bareHost;
    SimulatorChild m_simulator;
    double m_bareMedian = 0.0;
};
