// A send-gain change of the music engine set on the device through the
// local link, against the bare channel round trip, in one run:
//   BM_BareRoundTrip       an empty message to a host in another process that
//                          answers at once (the channel alone)
//   BM_EngineSendGainSet   the engine takes a send-gain change without
//                          publishing it: dispatcher, mixer, the two-node
//                          matrix document and its Set through the link to
//                          the device simulator, which reads, applies and
//                          records it (its record thrown away)
//   BM_EngineSendGainSetAndPublish
//                          the same change as a configure brings it: the Set
//                          and the change's publication on "/ravenna/settings"
// The engine runs in this process with the program's start-up (no LED
// object, a stand-in overlay). Each reports the median, 99th percentile and
// maximum in microseconds and its median as a multiple of the bare one.
#include "BenchEngineStartup.h"
#include "BenchFolder.h"
#include "ChannelBaseline.h"
#include "LatencyCounters.h"

#include "devicelink/local/VXAL_IPC.h"
#include "engine/CQuarnaMusic_Engine.h"
#include "json/Json.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace engine = oem_ui_process::music_engine;

constexpr int kIterations = 5000;

const std::string kSendGainPath =
    "$._oem_ui_process_engine.music.mixer.strips[?(@.id==1000)][0].sends[?(@.id==2)][0]";

ChannelBaseline g_baseline;


void BM_BareRoundTrip(benchmark::State& state)
{
    g_baseline.MeasureBareRoundTrip(state);
}

void RunEngine(benchmark::State& state, bool bPublish)
{
    setenv(CVXAL_FullDuplexController::kPrefixVariable, g_baseline.LinkPrefix().c_str(), 1);
    BenchEngineStartup startup;
    if (!startup.Start() || !startup.GetEngine()) {
        state.SkipWithError("no engine");
        return;
    }
    const std::shared_ptr<engine::CQuarnaMusic_Engine> ptrEngine = startup.GetEngine();
    JsonDocument gains[2];
    JsonParse(gains[0], R"({"gain":-120})");
    JsonParse(gains[1], R"({"gain":-60})");
    int n = 0;
    const double median = MeasureLatency(
        state,
        [&] {
            ptrEngine->SetValue(false, kSendGainPath, gains[n++ % 2], bPublish);
            return true;
        },
        // The echoes of the publications wait for the event loop.
        [] { QCoreApplication::processEvents(); });
    const SharedJsonDocument answer = NewJsonDocument();
    if (!startup.GetDeviceLink()->Query("$._modules[?(@.id==53)][0]", answer) ||
        JsonToString(JsonFindMember(*answer, "result")).find("nodes!") == std::string::npos)
        state.SkipWithError("the matrix changes did not arrive");
    g_baseline.ReportAgainstBare(state, median);
}

void BM_EngineSendGainSet(benchmark::State& state)
{
    RunEngine(state, false);
}

void BM_EngineSendGainSetAndPublish(benchmark::State& state)
{
    RunEngine(state, true);
}

BENCHMARK(BM_BareRoundTrip)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineSendGainSet)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineSendGainSetAndPublish)->Iterations(kIterations)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The engine's documents folder and the exchange folder, both ours.
    BenchFolder folder("bench");
    if (!folder.IsReady())
        return 1;
    return g_baseline.Run("bench_engine_e2e", "eng", [&argc, argv] {
        static BenchTriggerStyle s_Style;
        SetTriggerStyle(&s_Style);
        QCoreApplication application(argc, argv);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    });
}
