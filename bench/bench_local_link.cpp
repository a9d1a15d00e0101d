// A Set of a six-node matrix document through the local device link to the
// device simulator, against the bare channel round trip, in one run:
//   BM_BareRoundTrip   an empty message to a host in another process that
//                      answers at once (the channel alone)
//   BM_LinkReady       message 100 through the link to the simulator (the
//                      channel plus the simulator's handling of a message)
//   BM_LinkSetMatrix   a 102 through the link to the simulator: the exchange
//                      file written, the message, the simulator reading,
//                      parsing and applying the document
// Each reports the median, 99th percentile and maximum in microseconds; the
// link benchmarks also report their median as a multiple of the bare one.
#include "BareChannelHost.h"

#include "devicelink/local/VXAL_IPC.h"
#include "devicelink/local/qt_oem_qven_device_ipc.h"
#include "json/Json.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kChannel = 15;
constexpr int kIterations = 20000;

const char* const kMatrixChange =
    R"({"path":"$._modules[?(@.id==50)][0].nodes!","value":)"
    R"({"N0_0":"-60","N0_1":"-1445","N1_0":"-1445","N1_1":"-60","N2_2":"0","N3_3":"-35"}})";

std::string g_barePrefix;
std::string g_linkPrefix;
BareChannelHost g_bareHost;
pid_t g_simPid = -1;
int g_simInput = -1;
double g_bareMedian = 0.0;

// Starts the simulator in local mode with its capture thrown away, and waits
// for its channel.
bool StartSimulator()
{
    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    char* const argv[] = {const_cast<char*>(QUARNA_DEVICESIM_PATH), const_cast<char*>("--local"),
                          const_cast<char*>("--capture"), const_cast<char*>("/dev/null"), nullptr};
    setenv(CVXAL_FullDuplexController::kPrefixVariable, g_linkPrefix.c_str(), 1);
    const int rc = posix_spawn(&g_simPid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    g_simInput = input[1];
    if (rc != 0)
        return false;
    std::string seen;
    while (seen.find("\"ready\"") == std::string::npos) {
        pollfd p{output[0], POLLIN, 0};
        if (poll(&p, 1, 20000) <= 0)
            return false;
        char chunk[256];
        const ssize_t n = read(output[0], chunk, sizeof chunk);
        if (n <= 0)
            return false;
        seen.append(chunk, static_cast<std::size_t>(n));
    }
    close(output[0]);
    return true;
}

void Stop(pid_t& pid, int& input)
{
    if (input >= 0)
        close(input);
    input = -1;
    if (pid > 0) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    pid = -1;
}

// Times each call and reports the distribution as counters.
double Measure(benchmark::State& state, const std::function<bool()>& once)
{
    std::vector<double> micros;
    micros.reserve(kIterations);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = once();
        const auto end = std::chrono::steady_clock::now();
        if (!ok) {
            state.SkipWithError("send failed");
            return 0.0;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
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

void BM_BareRoundTrip(benchmark::State& state)
{
    setenv(CVXAL_FullDuplexController::kPrefixVariable, g_barePrefix.c_str(), 1);
    CVXAL_FullDuplexController* pTarget = nullptr;
    if (VXAL_IPC_init(false, kChannel, &BareChannelHost::AnswerEmpty, nullptr, &pTarget) != 0) {
        state.SkipWithError("no host");
        return;
    }
    g_bareMedian = Measure(state, [pTarget] {
        int32_t result = 0;
        return VXAL_IPC_SendIOCTL(pTarget, 100, nullptr, 0, nullptr, nullptr, &result) == 0 && result == 0;
    });
    VXAL_IPC_close(pTarget);
}

void RunThroughLink(benchmark::State& state, bool bSet)
{
    setenv(CVXAL_FullDuplexController::kPrefixVariable, g_linkPrefix.c_str(), 1);
    oem_ui_process::qt_oem_qven_device_ipc link;
    if (!link.Start()) {
        state.SkipWithError("no simulator");
        return;
    }
    SharedJsonDocument change = NewJsonDocument();
    if (!change || !JsonParse(*change, kMatrixChange)) {
        state.SkipWithError("bad document");
        return;
    }
    // The link traces failures only; a query after the run tells whether
    // every Set reached the simulator's tree.
    const double median = Measure(state, [&] {
        if (bSet)
            link.Set(change);
        else
            link.Ready();
        return true;
    });
    if (bSet) {
        const SharedJsonDocument answer = NewJsonDocument();
        if (!link.Query("$._modules[?(@.id==50)][0].nodes!.N3_3", answer) ||
            JsonToString(JsonFindMember(*answer, "result")) != "\"-35\"")
            state.SkipWithError("the changes did not arrive");
    }
    if (g_bareMedian > 0.0)
        state.counters["x_bare"] = median / g_bareMedian;
}

void BM_LinkReady(benchmark::State& state)
{
    RunThroughLink(state, false);
}

void BM_LinkSetMatrix(benchmark::State& state)
{
    RunThroughLink(state, true);
}

BENCHMARK(BM_BareRoundTrip)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinkReady)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinkSetMatrix)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Objects and exchange folder of our own, apart from any engine process
    // on this machine.
    const std::string pid = std::to_string(getpid());
    g_barePrefix = "qbenchbare" + pid + "_";
    g_linkPrefix = "qbenchlink" + pid + "_";
    char tmp[] = "/tmp/quarna-bench-XXXXXX";
    if (!mkdtemp(tmp))
        return 1;
    setenv("TMPDIR", tmp, 1);
    int rc = 1;
    if (!g_bareHost.Start(kChannel, g_barePrefix)) {
        std::fprintf(stderr, "bench_local_link: the bare host did not start\n");
    } else if (!StartSimulator()) {
        std::fprintf(stderr, "bench_local_link: the simulator did not start\n");
    } else {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        rc = 0;
    }
    Stop(g_simPid, g_simInput);
    g_bareHost.Stop();
    std::error_code ec;
    std::filesystem::remove_all(tmp, ec);
    return ec ? 1 : rc;
}
