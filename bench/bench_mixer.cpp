// The default mixer: building it, recomputing its gain matrix and writing
// the matrix as device documents, and a live send change through the
// mixer's update by path. The device link receives each document and only
// counts it, so the figures are the model's and the documents' cost, not a
// transport's.
//
// Baselines measured in the same run: the rebuild without the write (the
// share of building the documents), and the whole-matrix write alone.

#include "mixer/CChangeSet.h"
#include "mixer/CInput.h"
#include "mixer/CInputs.h"
#include "mixer/CMixer.h"
#include "mixer/CStrips.h"
#include "mixer/IMixerEngine.h"
#include "mixer/MixerJson.h"

#include "devicelink/qt_oem_qven_device_ipc_interface.h"
#include "json/Json.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace oem_ui_process::music_engine;
using oem_ui_process::qt_oem_qven_device_ipc_interface;

const std::string kEngineRoot = "$._oem_ui_process_engine";

class CCountingLink : public qt_oem_qven_device_ipc_interface {
public:
    std::size_t documents = 0;
    std::size_t bytes = 0;
    bool bSerialise = true;

    bool Start() override { return true; }
    void Stop() override {}
    const std::string& GetEngineRootPath() const override { return kEngineRoot; }
    bool GetEngineConfig(const SharedJsonDocument&) override { return false; }
    void Ready() override {}
    bool GetConfig(const SharedJsonDocument&, bool) override { return false; }
    void Set(const SharedConstJsonDocument& change) override
    {
        ++documents;
        // A link writes every document out; the text is part of the cost.
        if (bSerialise && change)
            bytes += JsonToString(*change).size();
    }
    void SendCommand(const std::string&) override {}
    bool Query(const std::string&, const SharedJsonDocument&) override { return false; }
    void Publish(const std::string&, const SharedConstJsonDocument&) override {}
    void EngineIOChanged() override {}
    void EngineLoaded() override {}
};

class CBenchEngine : public IMixerEngine {
public:
    std::shared_ptr<CCountingLink> link = std::make_shared<CCountingLink>();
    std::shared_ptr<qt_oem_qven_device_ipc_interface> GetDeviceLink() const override { return link; }
    const std::string& GetEngineRootPath() const override { return kEngineRoot; }
    bool IsOSCOutputEnabled() const override { return false; }
    void SendOSCText(const std::string&) override {}
    int GetShownBusId() const override { return 0; }
};

struct SBenchMixer {
    std::shared_ptr<CBenchEngine> engine = std::make_shared<CBenchEngine>();
    std::shared_ptr<CMixer> mixer = std::make_shared<CMixer>(kEngineRoot + ".music.mixer", 0, engine);
};

void ReportDocuments(benchmark::State& state, const CCountingLink& link)
{
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["documents"] = static_cast<double>(link.documents) / iterations;
    state.counters["bytes"] = static_cast<double>(link.bytes) / iterations;
}

void BM_BuildDefaultMixer(benchmark::State& state)
{
    SBenchMixer bench;
    for (auto _ : state) {
        const bool bBuilt = bench.mixer->Init();
        benchmark::DoNotOptimize(bBuilt);
        bench.mixer->Clear();
    }
}
BENCHMARK(BM_BuildDefaultMixer)->Unit(benchmark::kMillisecond);

void BM_RebuildMatrix(benchmark::State& state)
{
    const bool bWrite = state.range(0) != 0;
    SBenchMixer bench;
    bench.mixer->Init();
    bench.mixer->ResetGrid();
    bench.engine->link->documents = 0;
    bench.engine->link->bytes = 0;
    for (auto _ : state)
        bench.mixer->RebuildMatrix(bWrite);
    ReportDocuments(state, *bench.engine->link);
}
BENCHMARK(BM_RebuildMatrix)->ArgName("write")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_WriteWholeMatrix(benchmark::State& state)
{
    SBenchMixer bench;
    bench.mixer->Init();
    bench.mixer->ResetGrid();
    bench.mixer->RebuildMatrix(false);
    bench.engine->link->documents = 0;
    bench.engine->link->bytes = 0;
    for (auto _ : state)
        bench.mixer->WriteMatrixNodes(nullptr);
    ReportDocuments(state, *bench.engine->link);
}
BENCHMARK(BM_WriteWholeMatrix)->Unit(benchmark::kMicrosecond);

// A live gain change on one send of a strip that reaches the matrix, with
// its publish list: alone, and as one of a group of 44 physical strips,
// whose group gains are recomputed on every read (the publication reads
// them once per member).
void BM_SendGainChange(benchmark::State& state)
{
    const bool bGrouped = state.range(0) != 0;
    SBenchMixer bench;
    bench.mixer->Init();
    // Identities give the AES67 inputs matrix rows after the four analog
    // inputs: 1200-1243 get rows 44-87.
    for (const std::shared_ptr<CInput>& input : bench.mixer->GetInputs()->GetElements()) {
        if (input->GetType() != EIT_aes67)
            continue;
        input->GetIdentity() = CPeeringIdentifier("stagebox", "aes67-in", 48, input->GetChannel(), 0, "stagebox_In",
                                                  "In", 1100, false);
    }
    bench.mixer->GetStrips()->AssignInputMatrixRows();
    if (bGrouped) {
        JsonDocument join;
        JsonParse(join, R"({"group_id": 1})");
        CChangeSet changeSet;
        for (int id = 1200; id < 1244; ++id)
            bench.mixer->UpdateByPath(false, "strips[?(@.id==" + std::to_string(id) + ")][0]", join, nullptr,
                                      changeSet);
    }
    JsonDocument up;
    JsonDocument down;
    JsonParse(up, R"({"gain": -60})");
    JsonParse(down, R"({"gain": -50})");
    const std::string path = "strips[?(@.id==1243)][0].sends[?(@.id==2)][0]";
    bench.engine->link->documents = 0;
    bench.engine->link->bytes = 0;
    bool bUp = true;
    for (auto _ : state) {
        const SharedJsonDocument publishList = NewPublishList();
        CChangeSet changeSet;
        bench.mixer->UpdateByPath(false, path, bUp ? up : down, publishList, changeSet);
        bUp = !bUp;
        benchmark::DoNotOptimize(publishList);
    }
    ReportDocuments(state, *bench.engine->link);
}
BENCHMARK(BM_SendGainChange)->ArgName("grouped")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
