// Round trip of an empty message from the target to a host in another
// process and back, as the application's senders make it: median and 99th
// percentile over 100,000 messages, reported as counters.
#include "devicelink/local/VXAL_IPC.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kChannel = 15;
constexpr uint32_t kMessageId = 100;

pid_t g_hostPid = -1;
int g_hostInput = -1;

int32_t AnswerEmpty(void*, uint32_t, const uint8_t*, uint32_t, uint8_t*, uint32_t* pReplySize)
{
    *pReplySize = 0;
    return 0;
}

// Forks the host before this process has any thread. It serves until its
// input pipe closes.
bool StartHost()
{
    int ready[2];
    int input[2];
    if (pipe(ready) != 0 || pipe(input) != 0)
        return false;
    g_hostPid = fork();
    if (g_hostPid < 0)
        return false;
    if (g_hostPid == 0) {
        close(ready[0]);
        close(input[1]);
        CVXAL_FullDuplexController* pHost = nullptr;
        const int rc = VXAL_IPC_init(true, kChannel, &AnswerEmpty, nullptr, &pHost);
        const char status = rc == 0 ? 'R' : 'F';
        if (write(ready[1], &status, 1) != 1 || rc != 0)
            _exit(1);
        char c;
        while (read(input[0], &c, 1) > 0) {
        }
        VXAL_IPC_close(pHost);
        _exit(0);
    }
    close(ready[1]);
    close(input[0]);
    g_hostInput = input[1];
    char status = 'F';
    const bool ok = read(ready[0], &status, 1) == 1 && status == 'R';
    close(ready[0]);
    return ok;
}

void StopHost()
{
    if (g_hostInput >= 0)
        close(g_hostInput);
    if (g_hostPid > 0) {
        int status = 0;
        waitpid(g_hostPid, &status, 0);
    }
}

void BM_EmptyRoundTrip(benchmark::State& state)
{
    CVXAL_FullDuplexController* pTarget = nullptr;
    if (VXAL_IPC_init(false, kChannel, &AnswerEmpty, nullptr, &pTarget) != 0) {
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
    if (!StartHost()) {
        std::fprintf(stderr, "bench_shm_channel: the host did not start\n");
        StopHost();
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    StopHost();
    return 0;
}
