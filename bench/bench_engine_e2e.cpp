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
#include "BareChannelHost.h"
#include "BenchFolder.h"
#include "LatencyCounters.h"
#include "SimulatorChild.h"

#include "actuators/ITriggerStyle.h"
#include "devicelink/local/VXAL_IPC.h"
#include "engine/CQuarnaMusic_Engine.h"
#include "engine/CQuarnaMusic_EngineStartup.h"
#include "engine/CRotaryOverlayNotifier.h"
#include "engine/IRotaryOverlay.h"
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

constexpr int kChannel = 15;
constexpr int kIterations = 5000;

const std::string kSendGainPath =
    "$._oem_ui_process_engine.music.mixer.strips[?(@.id==1000)][0].sends[?(@.id==2)][0]";

std::string g_barePrefix;
std::string g_linkPrefix;
BareChannelHost g_bareHost;
SimulatorChild g_simulator;
double g_bareMedian = 0.0;

class TriggerStyle final : public ITriggerStyle {
public:
    QString GetTriggerButtonStyleSheet() const override { return QString(); }
    int GetLongPressDelay() const override { return 800; }
};

class Overlay final : public engine::IRotaryOverlay {
public:
    bool Configure(bool, const std::string&, const JsonValue&) override { return false; }
    void ToJson(bool, JsonValue& value, MemoryPoolAllocator& allocator) override
    {
        JsonDocument state;
        JsonParse(state, R"({"mode":0,"control":{}})");
        JsonCopyFrom(value, state, allocator);
    }
    engine::CRotaryOverlayNotifier& GetRotaryNotifier() override { return m_Notifier; }

private:
    engine::CRotaryOverlayNotifier m_Notifier;
};

class Startup final : public engine::CQuarnaMusic_EngineStartup {
public:
    ~Startup() override { Stop(); }

protected:
    bool CreateLedObject(std::shared_ptr<ITriggerHardware>&,
                         std::shared_ptr<oem_ui_process::quarna_engine::ISettingsHardware>&) override
    {
        return true;
    }
    engine::IRotaryOverlay* CreateRotaryOverlay() override { return &m_Overlay; }

private:
    Overlay m_Overlay;
};

void BM_BareRoundTrip(benchmark::State& state)
{
    setenv(CVXAL_FullDuplexController::kPrefixVariable, g_barePrefix.c_str(), 1);
    CVXAL_FullDuplexController* pTarget = nullptr;
    if (VXAL_IPC_init(false, kChannel, &BareChannelHost::AnswerEmpty, nullptr, &pTarget) != 0) {
        state.SkipWithError("no host");
        return;
    }
    g_bareMedian = MeasureLatency(state, [pTarget] {
        int32_t result = 0;
        return VXAL_IPC_SendIOCTL(pTarget, 100, nullptr, 0, nullptr, nullptr, &result) == 0 && result == 0;
    });
    VXAL_IPC_close(pTarget);
}

void RunEngine(benchmark::State& state, bool bPublish)
{
    setenv(CVXAL_FullDuplexController::kPrefixVariable, g_linkPrefix.c_str(), 1);
    Startup startup;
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
    if (g_bareMedian > 0.0)
        state.counters["x_bare"] = median / g_bareMedian;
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
    const std::string pid = std::to_string(getpid());
    g_barePrefix = "qbenchebare" + pid + "_";
    g_linkPrefix = "qbencheng" + pid + "_";
    // The engine's documents folder and the exchange folder, both ours.
    BenchFolder folder("bench");
    if (!folder.IsReady())
        return 1;
    int rc = 1;
    // The bare host forks: before any thread exists.
    if (!g_bareHost.Start(kChannel, g_barePrefix)) {
        std::fprintf(stderr, "bench_engine_e2e: the bare host did not start\n");
    } else if (!g_simulator.Start(g_linkPrefix)) {
        std::fprintf(stderr, "bench_engine_e2e: the simulator did not start\n");
    } else {
        static TriggerStyle s_Style;
        SetTriggerStyle(&s_Style);
        QCoreApplication application(argc, argv);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        rc = 0;
    }
    g_simulator.Stop();
    g_bareHost.Stop();
    return rc;
}
