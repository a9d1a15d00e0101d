#include "ChannelBaseline.h"

#include "LatencyCounters.h"

#include "devicelink/local/VXAL_IPC.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int ChannelBaseline::Run(const char* name, const std::string& tag, const std::function<void()>& run)
{
    const std::string pid = std::to_string(getpid());
    m_barePrefix = "qbench" + tag + "bare" + pid + "_";
    m_linkPrefix = "qbench" + tag + pid + "_";
    int rc = 1;
    if (!m_bareHost.Start(kChannel, m_barePrefix)) {
        std::fprintf(stderr, "%s: the bare host did not start\n", name);
    } else if (!m_simulator.Start(m_linkPrefix)) {
        std::fprintf(stderr, "%s: the simulator did not start\n", name);
    } else {
        run();
        rc = 0;
    }
    m_simulator.Stop();
    m_bareHost.Stop();
    return rc;
}

void ChannelBaseline::MeasureBareRoundTrip(benchmark::State& state)
{
    setenv(CVXAL_FullDuplexController::kPrefixVariable, m_barePrefix.c_str(), 1);
    CVXAL_FullDuplexController* pTarget = nullptr;
    if (VXAL_IPC_init(false, kChannel, &BareChannelHost::AnswerEmpty, nullptr, &pTarget) != 0) {
        state.SkipWithError("no host");
        return;
    }
    m_bareMedian = MeasureLatency(state, [pTarget] {
        int32_t result = 0;
        return VXAL_IPC_SendIOCTL(pTarget, 100, nullptr, 0, nullptr, nullptr, &result) == 0 && result == 0;
    });
    VXAL_IPC_close(pTarget);
}

void ChannelBaseline::ReportAgainstBare(benchmark::State& state, double median) const
{
    if (m_bareMedian > 0.0)
        state.counters["x_bare"] = median / m_bareMedian;
}
