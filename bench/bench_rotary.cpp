// A rotary encoder step with one value: the overlay computes the step, builds
// the change document and hands it to a link that records it as the test
// link does (the handle and its compact text). No paint: the overlay stays
// hidden and no event loop runs.
//
// Baseline measured in the same run: building and serialising the same
// change document alone.

#include "widgets/CRotaryButtonWidget.h"

#include "devicelink/qt_oem_qven_device_ipc_interface.h"
#include "engine/CRotaryConfig.h"
#include "json/ChangeDocument.h"
#include "json/Json.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

const std::string kPath = "$._modules[?(@.id==150)][0].custom.outs";

// Keeps the last change it was given, as the recording test link keeps each.
class CBenchRecordingLink : public oem_ui_process::qt_oem_qven_device_ipc_interface {
public:
    bool Start() override { return true; }
    void Stop() override {}
    const std::string& GetEngineRootPath() const override { return m_strRoot; }
    bool GetEngineConfig(const SharedJsonDocument&) override { return false; }
    void Ready() override {}
    bool GetConfig(const SharedJsonDocument& ptrjsAnswer, bool) override
    {
        return JsonParse(*ptrjsAnswer, R"({"path":"$","value":{"_modules":[{"id":150,"custom":{"outs":)"
                                       R"({"attenuation":0}}}]}})")
            .ok;
    }
    void Set(const SharedConstJsonDocument& ptrjsChange) override
    {
        m_ptrLast = ptrjsChange;
        m_strLast = JsonToString(*ptrjsChange);
        ++m_nSets;
    }
    void SendCommand(const std::string&) override {}
    bool Query(const std::string&, const SharedJsonDocument&) override { return false; }
    void Publish(const std::string&, const SharedConstJsonDocument&) override {}
    void EngineIOChanged() override {}
    void EngineLoaded() override {}

    SharedConstJsonDocument m_ptrLast;
    std::string m_strLast;
    std::size_t m_nSets = 0;

private:
    const std::string m_strRoot = "$._oem_ui_process_engine";
};

void BM_RotaryStepOneValue(benchmark::State& state)
{
    auto ptrLink = std::make_shared<CBenchRecordingLink>();
    Navigator::CRotaryButtonWidget overlay(ptrLink, {}, nullptr);
    const SharedJsonDocument config = Navigator::CRotaryConfig::MakeConfig(
        1, 0, {Navigator::CControlValueInfo(kPath, "attenuation", -100000, 100000, 5, 0, 0, false, 1)},
        Navigator::CRotaryConfig::kOverlayOff, "Speaker A", 10, "%-2.1f dB");
    overlay.Configure(false, "", *config);
    int direction = 1;
    for (auto _ : state) {
        overlay.RotaryStep(direction);
        direction = -direction;
    }
    if (ptrLink->m_nSets != static_cast<std::size_t>(state.iterations()))
        state.SkipWithError("a step wrote nothing");
}
BENCHMARK(BM_RotaryStepOneValue);

void BM_ChangeDocumentAlone(benchmark::State& state)
{
    int value = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        JsonDocument document;
        document.SetObject();
        document.AddMember("attenuation", JsonValue(value), document.GetAllocator());
        const SharedJsonDocument change = NewChangeDocument(kPath, document);
        bytes += JsonToString(*change).size();
        value = value == 0 ? 5 : 0;
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_ChangeDocumentAlone);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
