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
#include "BenchFolder.h"
#include "ChannelBaseline.h"
#include "LatencyCounters.h"

#include "devicelink/local/VXAL_IPC.h"
#include "devicelink/local/qt_oem_qven_device_ipc.h"
#include "json/Json.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int kIterations = 20000;

const char* const kMatrixChange =
    R"({"path":"$._modules[?(@.id==50)][0].nodes!","value":)"
    R"({"N0_0":"-60","N0_1":"-1445","N1_0":"-1445","N1_1":"-60","N2_2":"0","N3_3":"-35"}})";

ChannelBaseline g_baseline;

void BM_BareRoundTrip(benchmark::State& state)
{
    g_baseline.MeasureBareRoundTrip(state);
}

void RunThroughLink(benchmark::State& state, bool bSet)
{
    setenv(CVXAL_FullDuplexController::kPrefixVariable, g_baseline.LinkPrefix().c_str(), 1);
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
    const double median = MeasureLatency(state, [&] {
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
    g_baseline.ReportAgainstBare(state, median);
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
    BenchFolder folder("bench");
    if (!folder.IsReady())
        return 1;
    return g_baseline.Run("bench_local_link", "link", [&argc, argv] {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    });
}
