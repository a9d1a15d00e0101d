// The monitor screen's hot paths, each beside the cost of parsing the same
// documents, measured in one run:
//   BM_ParseMonitoringMeters     parsing one music meter tree of 88 strips
//                                and 12 busses (the device link's share)
//   BM_MonitorMetersUpdate       that tree through the screen's
//                                onMonitoringMeters: 88 strip meters, the
//                                group and link maxima, the bus meters
//   BM_ParseMonitoringMetersAtBound, BM_MonitorMetersUpdateAtBound
//                                the same two with as many strips as the
//                                strips area builds, on a mixer of that size
//   BM_MonitorMetersPaint        the forced paint of the visible area after
//                                an update (8 strips and the master section)
//   BM_ParseSendGainChanges      parsing 1000 send-gain change documents
//   BM_MonitorSendGainChanges    the same 1000 documents through onSet (one
//                                strip widget each, no layout; checked)
//   BM_ParseDeviceMeterDocument  parsing one device meter document
//   BM_DeviceMeterToUpdate       that document from the device link's signal
//                                through the engine's music meter tree to the
//                                end of the screen's update
//   BM_DeviceMeterToPaint        the same and the painted screen
// The first five run on a link serving a fixed tree with a mixer of 88 strips; the last
// two on the music engine in this process, attached to the device simulator,
// with the screen on the engine's link. Each latency reports median, 99th
// percentile and maximum in microseconds; the ratios to the parse are
// reported as counters.

#include "BenchEngineStartup.h"
#include "BenchFolder.h"
#include "ChannelBaseline.h"
#include "LatencyCounters.h"

#include "devicelink/local/VXAL_IPC.h"
#include "devicelink/qt_oem_qven_device_ipc_interface.h"
#include "json/Json.h"
#include "json/JsonParse.h"
#include "monitor/CMusic_MonitorWidget.h"
#include "shell/ScreenBounds.h"
#include "monitor/CStripsWidget.h"
#include "shell/CQuarnaMusic_Defs.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Navigator::CMusic_MonitorWidget;

constexpr int kStrips = 88;
constexpr int kBusses = 12;
constexpr int kSendGainChanges = 1000;
constexpr int kMeterIterations = 300;

ChannelBaseline g_baseline;
// Medians of the parses, for the ratios.
std::map<std::string, double> g_parseMedians;

class CBenchMonitor : public CMusic_MonitorWidget {
public:
    using CMusic_MonitorWidget::CMusic_MonitorWidget;
    using CMusic_MonitorWidget::onSet;

    int m_nMeterUpdates = 0;

    void onMonitoringMeters(const JsonDocument& document) override
    {
        CMusic_MonitorWidget::onMonitoringMeters(document);
        ++m_nMeterUpdates;
    }
};

// A device link that answers the whole state with a fixed tree and takes
// every write without echo: the screen's own work alone is measured.
class CFixedTreeLink final : public oem_ui_process::qt_oem_qven_device_ipc_interface {
public:
    explicit CFixedTreeLink(SharedConstJsonDocument whole) : m_whole(std::move(whole)) {}

    bool Start() override { return true; }
    void Stop() override {}
    const std::string& GetEngineRootPath() const override { return m_root; }
    bool GetEngineConfig(const SharedJsonDocument&) override { return false; }
    void Ready() override {}
    bool GetConfig(const SharedJsonDocument& ptrjsAnswer, bool) override
    {
        JsonCopyFrom(*ptrjsAnswer, *m_whole, ptrjsAnswer->GetAllocator());
        return true;
    }
    void Set(const SharedConstJsonDocument&) override {}
    void SendCommand(const std::string&) override {}
    bool Query(const std::string&, const SharedJsonDocument&) override { return false; }
    void Publish(const std::string&, const SharedConstJsonDocument&) override {}
    void EngineIOChanged() override {}
    void EngineLoaded() override {}

private:
    const SharedConstJsonDocument m_whole;
    const std::string m_root = "$._oem_ui_process_engine";
};

std::string Number(int i)
{
    return std::to_string(i);
}

// The engine tree of a mixer of 88 input strips in 8 groups of 4 and 20
// links, every send visible, and the page record showing bus 0.
std::string EngineTree(int nStrips = kStrips)
{
    std::string strips;
    std::string inputs;
    std::string order;
    for (int id = 1; id <= nStrips; ++id) {
        const std::string sep = id == 1 ? "" : ",";
        const int group = id <= 32 ? (id - 1) / 4 : -1;
        const int linked = id > 40 && id <= 80 ? (id % 2 ? id + 1 : id - 1) : -1;
        std::string sends;
        for (int bus = 0; bus < kBusses; ++bus)
            sends += std::string(bus ? "," : "") + R"({"id":)" + Number(bus) +
                     R"(,"gain":-100,"pan":0,"solo":false,"mute":false,"visible":true})";
        strips += sep + R"({"id":)" + Number(id) + R"(,"type":1,"name":"IN )" + Number(id) +
                  R"(","color":"#000000","group_id":)" + Number(group) + R"(,"self_cue_id":2,"sends":[)" + sends +
                  "]}";
        inputs += sep + R"({"id":)" + Number(id) + R"(,"linked_input_id":)" + Number(linked) +
                  R"(,"collapsed_link":false,"connection_state":1,"module_id":154,"channel_id":0})";
        order += sep + R"({"id":)" + Number(id) + R"(,"display_number":)" + Number(id - 1) + "}";
    }
    std::string groups;
    for (int g = 0; g < 8; ++g)
        groups += std::string(g ? "," : "") + R"({"id":)" + Number(g) + R"(,"name":"G)" + Number(g) +
                  R"(","color":"#c01010","collapsed_on_bus":[false,false,false,false,false,false,false,false,false,false,false,false]})";
    std::string busses;
    const int types[kBusses] = {1, 1, 2, 2, 2, 2, 2, 3, 3, 4, 4, 4};
    for (int bus = 0; bus < kBusses; ++bus)
        busses += std::string(bus ? "," : "") + R"({"id":)" + Number(bus) + R"(,"type":)" + Number(types[bus]) +
                  R"(,"name":"BUS)" + Number(bus) + R"(","color":"#404040","master_gain":0,"mute":false})";
    return R"({"path":"$","value":{"_oem_ui_process_engine":{"music":{"mixer":{"strips":[)" + strips +
           R"(],"inputs":[)" + inputs + R"(],"groups":[)" + groups + R"(],"busses":[)" + busses +
           R"(],"displayed_strips":[)" + order +
           R"(],"settings":{"fine_precision":false,"talk_latch":true}}},)"
           R"("onboard_pages":{"Music_MonitorWidget":{"send_id":0,"mix_display_mode":0,"strips_scroll_pos":0}}}}})";
}

std::string MonitoringMeters(int seed, int nStrips = kStrips)
{
    std::string strips;
    for (int id = 1; id <= nStrips; ++id)
        strips += std::string(id == 1 ? "" : ",") + R"({"id":)" + Number(id) + R"(,"levels":[)" +
                  Number((id * 731 + seed * 977) % 65535) + R"(],"levels_hold":[60000],"ov_clips":[0],"ov_clips_hold":[0]})";
    std::string busses;
    for (int bus = 0; bus < kBusses; ++bus)
        busses += std::string(bus ? "," : "") + R"({"id":)" + Number(bus) + R"(,"levels":[)" +
                  Number((bus * 1231 + seed * 313) % 65535) + "," + Number((bus * 2111 + seed * 71) % 65535) +
                  R"(],"levels_hold":[65535,65535]})";
    return R"({"path":"$._oem_ui_process_engine.music_meters","value":{"strips":[)" + strips + R"(],"busses":[)" +
           busses + "]}}";
}

std::vector<std::string> SendGainChanges()
{
    std::vector<std::string> texts;
    for (int i = 0; i < kSendGainChanges; ++i)
        texts.push_back(R"({"path":"$._oem_ui_process_engine.music.mixer.strips[?(@.id==)" + Number(1 + i % kStrips) +
                        R"()][0].sends[?(@.id==0)][0]","value":{"gain":)" + Number(-(i % 600)) + "}}");
    return texts;
}

SharedJsonDocument Parse(const std::string& text)
{
    SharedJsonDocument document = NewJsonDocument();
    JsonParse(*document, text);
    return document;
}

// The screen on the fixed-tree link, built from the 88-strip tree.
struct RecordingScreen {
    std::shared_ptr<CFixedTreeLink> link;
    std::unique_ptr<CBenchMonitor> screen;
    QImage image{800, 448, QImage::Format_ARGB32_Premultiplied};

    explicit RecordingScreen(int nStrips = kStrips)
    {
        link = std::make_shared<CFixedTreeLink>(Parse(EngineTree(nStrips)));
        screen = std::make_unique<CBenchMonitor>(link, QList<QVariant>(), nullptr);
        screen->setAttribute(Qt::WA_DontShowOnScreen);
        screen->resize(800, 448);
        screen->Init();
        screen->show();
        QCoreApplication::processEvents();
    }
    void Paint() { screen->render(&image, QPoint(), QRegion(), QWidget::DrawChildren); }
};

void ReportRatio(benchmark::State& state, const char* parse, double median)
{
    const auto it = g_parseMedians.find(parse);
    if (it != g_parseMedians.end() && it->second > 0)
        state.counters["x_parse"] = median / it->second;
}

void ParseMonitoringMeters(benchmark::State& state, const char* pszKey, int nStrips)
{
    const std::string text = MonitoringMeters(1, nStrips);
    g_parseMedians[pszKey] = MeasureLatency(state, [&] {
        JsonDocument document;
        return static_cast<bool>(JsonParse(document, text));
    });
}

void MonitorMetersUpdate(benchmark::State& state, const char* pszKey, int nStrips)
{
    RecordingScreen f(nStrips);
    if (!f.screen->IsBuilt() || f.screen->GetSendId() != 0) {
        state.SkipWithError("screen not built");
        return;
    }
    const SharedJsonDocument documents[2] = {Parse(MonitoringMeters(1, nStrips)), Parse(MonitoringMeters(2, nStrips))};
    int n = 0;
    const double median = MeasureLatency(state, [&] {
        f.screen->onMonitoringMeters(*documents[n++ % 2]);
        return true;
    });
    ReportRatio(state, pszKey, median);
}

void BM_ParseMonitoringMeters(benchmark::State& state)
{
    ParseMonitoringMeters(state, "meters", kStrips);
}

void BM_MonitorMetersUpdate(benchmark::State& state)
{
    MonitorMetersUpdate(state, "meters", kStrips);
}

void BM_ParseMonitoringMetersAtBound(benchmark::State& state)
{
    ParseMonitoringMeters(state, "meters at bound", ScreenBounds::kMaxStrips);
}

void BM_MonitorMetersUpdateAtBound(benchmark::State& state)
{
    MonitorMetersUpdate(state, "meters at bound", ScreenBounds::kMaxStrips);
}

void BM_MonitorMetersPaint(benchmark::State& state)
{
    RecordingScreen f;
    const SharedJsonDocument documents[2] = {Parse(MonitoringMeters(1)), Parse(MonitoringMeters(2))};
    int n = 0;
    MeasureLatency(
        state,
        [&] {
            f.Paint();
            return true;
        },
        [&] { f.screen->onMonitoringMeters(*documents[n++ % 2]); });
}

void BM_ParseSendGainChanges(benchmark::State& state)
{
    const std::vector<std::string> texts = SendGainChanges();
    g_parseMedians["gains"] = MeasureLatency(state, [&] {
        for (const std::string& text : texts) {
            JsonDocument document;
            if (!static_cast<bool>(JsonParse(document, text)))
                return false;
        }
        return true;
    });
    state.counters["docs"] = kSendGainChanges;
}

void BM_MonitorSendGainChanges(benchmark::State& state)
{
    RecordingScreen f;
    std::vector<SharedJsonDocument> documents;
    for (const std::string& text : SendGainChanges())
        documents.push_back(Parse(text));
    const int layouts = f.screen->GetStripsArea()->GetLayoutCount();
    const double median = MeasureLatency(state, [&] {
        for (const SharedJsonDocument& document : documents)
            f.screen->onSet(*document);
        return true;
    });
    if (f.screen->GetStripsArea()->GetLayoutCount() != layouts)
        state.SkipWithError("a send-gain change laid the row out");
    state.counters["us_per_doc"] = median / kSendGainChanges;
    ReportRatio(state, "gains", median);
}

// The engine side of the whole path.


// A device meter document as the device sends it: the matrix, input and
// talk modules and the EQ and dynamics slots at changing levels.
std::string DeviceMeterDocument(int seed)
{
    std::string modules;
    for (const auto& [id, channels] : {std::pair{53, 8}, std::pair{54, 8}, std::pair{55, 8}, std::pair{154, 2},
                                       std::pair{155, 2}, std::pair{158, 2}, std::pair{40, 28}, std::pair{41, 28},
                                       std::pair{42, 28}, std::pair{70, 48}}) {
        std::string levels;
        for (int i = 0; i < channels; ++i)
            levels += std::string(i ? "," : "") + Number((id * 97 + i * 1013 + seed * 331) % 65535);
        modules += std::string(modules.empty() ? "" : ",") + R"({"id":)" + Number(id) +
                   R"(,"meters":{"ins":{"levels":[)" + levels + R"(],"levels_hold":[)" + levels +
                   R"(],"ov_clips":[0],"ov_clips_hold":[0]}}})";
    }
    return R"({"path":"$","value":{"state":{"_modules":[)" + modules + "]}}}";
}

void BM_ParseDeviceMeterDocument(benchmark::State& state)
{
    const std::string text = DeviceMeterDocument(1);
    g_parseMedians["device"] = MeasureLatency(state, [&] {
        JsonDocument document;
        return static_cast<bool>(JsonParse(document, text));
    });
}

void RunDeviceMeter(benchmark::State& state, bool bPaint)
{
    setenv(CVXAL_FullDuplexController::kPrefixVariable, g_baseline.LinkPrefix().c_str(), 1);
    BenchEngineStartup startup;
    if (!startup.Start() || !startup.GetEngine()) {
        state.SkipWithError("no engine");
        return;
    }
    const auto link = startup.GetDeviceLink();
    CBenchMonitor screen(link, QList<QVariant>(), nullptr);
    screen.setAttribute(Qt::WA_DontShowOnScreen);
    screen.resize(800, 448);
    // The engine has loaded once the whole state holds the mixer.
    for (int i = 0; i < 500 && !screen.IsBuilt(); ++i) {
        screen.Init();
        QCoreApplication::processEvents();
    }
    screen.show();
    QImage image(800, 448, QImage::Format_ARGB32_Premultiplied);
    const std::string texts[2] = {DeviceMeterDocument(1), DeviceMeterDocument(2)};
    int n = 0;
    bool bDelivered = true;
    const double median = MeasureLatency(
        state,
        [&] {
            const int before = screen.m_nMeterUpdates;
            SharedJsonDocument document = NewJsonDocument();
            JsonParse(*document, texts[n++ % 2]);
            emit link->signalMeters(document);
            for (int spins = 0; screen.m_nMeterUpdates == before && spins < 100000; ++spins)
                QCoreApplication::processEvents();
            bDelivered = bDelivered && screen.m_nMeterUpdates > before;
            if (bPaint)
                screen.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return bDelivered;
        },
        [] { QCoreApplication::processEvents(); });
    ReportRatio(state, "device", median);
}

void BM_DeviceMeterToUpdate(benchmark::State& state)
{
    RunDeviceMeter(state, false);
}

void BM_DeviceMeterToPaint(benchmark::State& state)
{
    RunDeviceMeter(state, true);
}

BENCHMARK(BM_ParseMonitoringMeters)->Iterations(kMeterIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MonitorMetersUpdate)->Iterations(kMeterIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseMonitoringMetersAtBound)->Iterations(kMeterIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MonitorMetersUpdateAtBound)->Iterations(kMeterIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MonitorMetersPaint)->Iterations(kMeterIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseSendGainChanges)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MonitorSendGainChanges)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseDeviceMeterDocument)->Iterations(kMeterIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeviceMeterToUpdate)->Iterations(kMeterIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeviceMeterToPaint)->Iterations(kMeterIterations)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The engine's documents folder and the exchange folder, both ours.
    BenchFolder folder("bench");
    if (!folder.IsReady())
        return 1;
    return g_baseline.Run("bench_monitor", "mon", [&argc, argv] {
        static BenchTriggerStyle s_Style;
        SetTriggerStyle(&s_Style);
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
        Quarna_Defs::CreateDefs(std::make_unique<Quarna_Defs::CQuarnaMusic_Defs>());
        application.setStyleSheet(g_pDefs->GetStandardApplicationStyleSheet());
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    });
}
