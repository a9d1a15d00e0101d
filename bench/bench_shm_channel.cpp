// Round trip of an empty message from the target to a host in another
// process and back, as the application's senders make it: median and 99th
// percentile over 100,000 messages, reported as counters.
#include "BareChannelHost.h"

#include "devicelink/local/VXAL_IPC.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kChannel = 15;
constexpr uint32_t kMessageId = 100;

BareChannelHost g_host;

void BM_EmptyRoundTrip(benchmark::State& state)
{
    CVXAL_FullDuplexController* pTarget = nullptr;
    if (VXAL_IPC_init(false, kChannel, &BareChannelHost::AnswerEmpty, nullptr, &pTarget) != 0) {
        state.SkipWithError("no host");
        return;
    }
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        int32_t result = 0;
        const auto start = std::chrono::steady_clock::now();
        const int rc = VXAL_IPC_SendIOCTL(pTarget, kMessageId, nullptr, 0, nullptr, nullptr, &result);
        const auto end = std::chrono::steady_clock::now();
        if (rc != 0 || result != 0) {
            state.SkipWithError("send failed");
            break;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    VXAL_IPC_close(pTarget);
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    const auto at = [&micros](double q) { return micros[static_cast<std::size_t>(q * double(micros.size() - 1))]; };
    state.counters["median_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}

BENCHMARK(BM_EmptyRoundTrip)->Iterations(100000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Objects of our own, apart from any engine process on this machine.
    const std::string prefix = "qbench" + std::to_string(getpid()) + "_";
    setenv(CVXAL_FullDuplexController::kPrefixVariable, prefix.c_str(), 1);
    if (!g_host.Start(kChannel, prefix)) {
        std::fprintf(stderr, "bench_shm_channel: the host did not start\n");
        g_host.Stop();
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_host.Stop();
    return 0;
}
