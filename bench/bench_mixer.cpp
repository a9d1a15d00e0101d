// The default mixer: building it, recomputing its gain matrix and writing
// the matrix as device documents, and a live send change through the
// mixer's update by path. The engine builds each change document and only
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

#include "json/ChangeDocument.h"
#include "json/Json.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace oem_ui_process::music_engine;

const std::string kEngineRoot = "$._oem_ui_process_engine";

// The device side of the engine: each change becomes the document that a
// device link would carry, which is counted and written out as text.
struct SDocumentCount {
    std::size_t documents = 0;
    std::size_t bytes = 0;
};

class CBenchEngine : public IMixerEngine {
public:
    SDocumentCount sent;

    void SetOnDevice(const std::string& path, const JsonValue& value) override
    {
        const SharedJsonDocument change = NewChangeDocument(path, value);
        ++sent.documents;
        // A link writes every document out; the text is part of the cost.
        if (change)
            sent.bytes += JsonToString(*change).size();
    }
    void Publish(const std::string&, const JsonValue&) override {}
    const std::string& GetEngineRootPath() const override { return kEngineRoot; }
    bool IsOSCOutputEnabled() const override { return false; }
    void SendOSCText(const std::string&) override {}
    int GetShownBusId() const override { return 0; }
};

struct SBenchMixer {
    std::shared_ptr<CBenchEngine> engine = std::make_shared<CBenchEngine>();
    std::shared_ptr<CMixer> mixer = std::make_shared<CMixer>(kEngineRoot + ".music.mixer", 0, engine);
};

void ReportDocuments(benchmark::State& state, const SDocumentCount& sent)
{
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["documents"] = static_cast<double>(sent.documents) / iterations;
    state.counters["bytes"] = static_cast<double>(sent.bytes) / iterations;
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
    bench.engine->sent = {};
    for (auto _ : state)
        bench.mixer->RebuildMatrix(bWrite);
    ReportDocuments(state, bench.engine->sent);
}
BENCHMARK(BM_RebuildMatrix)->ArgName("write")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_WriteWholeMatrix(benchmark::State& state)
{
    SBenchMixer bench;
    bench.mixer->Init();
    bench.mixer->ResetGrid();
    bench.mixer->RebuildMatrix(false);
    bench.engine->sent = {};
    for (auto _ : state)
        bench.mixer->WriteMatrixNodes(nullptr);
    ReportDocuments(state, bench.engine->sent);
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
    bench.engine->sent = {};
    bool bUp = true;
    for (auto _ : state) {
        const SharedJsonDocument publishList = NewPublishList();
        CChangeSet changeSet;
        bench.mixer->UpdateByPath(false, path, bUp ? up : down, publishList, changeSet);
        bUp = !bUp;
        benchmark::DoNotOptimize(publishList);
    }
    ReportDocuments(state, bench.engine->sent);
}
BENCHMARK(BM_SendGainChange)->ArgName("grouped")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
