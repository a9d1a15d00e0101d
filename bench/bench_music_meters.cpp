// The device's meter documents: one document with a meter for every channel
// of the default mixer (the matrix and input modules, every peer channel,
// every AES67 and playback source, every EQ and dynamics slot) turned into
// the music meter tree and handed over for publication, as the engine does
// many times a second.
//
// Baseline measured in the same run: parsing that same document's text with
// the project's parser, which the device link does for every document before
// the mixer sees it. Target: the conversion within 3x the parse.

#include "mixer/CInput.h"
#include "mixer/CInputs.h"
#include "mixer/CMixer.h"
#include "mixer/CPeeringIdentifier.h"
#include "mixer/IMixerEngine.h"

#include "json/Json.h"
#include "json/JsonParse.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace oem_ui_process::music_engine;

const std::string kEngineRoot = "$._oem_ui_process_engine";

constexpr int kAes67Inputs = 48;
constexpr int kPeeredInputs = 48;
constexpr int kPeerModules = 16;
constexpr int kPlaybackInputs = 12;
// The device IO modules that the AES67 and playback inputs hear.
constexpr int kAes67Module = 3;
constexpr int kPlaybackModule = 4;

// The engine side: a publication is copied into a document of its own, as
// the engine hands it to the device link.
class CBenchEngine : public IMixerEngine {
public:
    std::size_t published = 0;

    void SetOnDevice(const std::string&, const JsonValue&) override {}
    void Publish(const std::string&, const JsonValue& changes) override
    {
        JsonDocument copy;
        copy.CopyFrom(changes, copy.GetAllocator());
        published += copy.Size();
    }
    const std::string& GetEngineRootPath() const override { return kEngineRoot; }
    bool IsOSCOutputEnabled() const override { return false; }
    void SendOSCText(const std::string&) override {}
    int GetShownBusId() const override { return 0; }
};

std::string Module(int id, int channels, int base)
{
    std::string levels;
    std::string holds;
    for (int i = 0; i < channels; ++i) {
        const char* separator = i == 0 ? "" : ",";
        levels += separator + std::to_string(-(base + i) * 7 % 1445);
        holds += separator + std::to_string(-(base + i) * 5 % 1445);
    }
    return R"({"id":)" + std::to_string(id) + R"(,"state":{},"meters":{"ins":{"levels":[)" + levels +
           R"(],"levels_hold":[)" + holds + R"(],"ov_clips":[)" + levels + R"(],"ov_clips_hold":[)" + holds + "]}}}";
}

std::string MeterDocumentText()
{
    std::string modules;
    const auto add = [&modules](int id, int channels) {
        modules += (modules.empty() ? "" : ",") + Module(id, channels, id);
    };
    for (const int id : {53, 54, 55})
        add(id, 8);
    for (const int id : {154, 155, 158})
        add(id, 2);
    for (int m = 0; m < kPeerModules; ++m)
        add(2000 + m, kPeeredInputs / kPeerModules);
    add(kAes67Module, kAes67Inputs);
    add(kPlaybackModule, kPlaybackInputs);
    for (const int id : {40, 41, 42})
        add(id, 28);
    add(70, 48);
    return R"({"path":"$._modules","value":{"state":{"_modules":[)" + modules + "]}}}";
}

struct SBenchMixer {
    std::shared_ptr<CBenchEngine> engine = std::make_shared<CBenchEngine>();
    std::shared_ptr<CMixer> mixer = std::make_shared<CMixer>(kEngineRoot + ".music.mixer", 0, engine);

    SBenchMixer()
    {
        mixer->Init();
        mixer->AllocateEQs(true);
        mixer->AllocateDynamics(true);
        const std::shared_ptr<CInputs> inputs = mixer->GetInputs();
        const int peerChannels = kPeeredInputs / kPeerModules;
        for (int i = 0; i < kPeeredInputs; ++i) {
            inputs->Find(1500 + i)->GetIdentity() =
                CPeeringIdentifier("peer", "1", peerChannels, i % peerChannels, 0, "peer_In", "In",
                                   2000 + i / peerChannels, false);
        }
        for (int i = 0; i < kAes67Inputs; ++i)
            inputs->Find(1200 + i)->GetIdentity() =
                CPeeringIdentifier("unit", "3", kAes67Inputs, i, 0, "unit_In", "In", kAes67Module, false);
        for (int i = 0; i < kPlaybackInputs; ++i)
            inputs->Find(100 + i)->GetIdentity() =
                CPeeringIdentifier("unit", "4", kPlaybackInputs, i, 0, "unit_Play", "Play", kPlaybackModule, false);
    }
};

void BM_ParseMeterDocument(benchmark::State& state)
{
    const std::string text = MeterDocumentText();
    for (auto _ : state) {
        JsonDocument document;
        const JsonParseResult result = JsonParse(document, text);
        benchmark::DoNotOptimize(result.ok);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseMeterDocument)->Unit(benchmark::kMicrosecond);

void BM_MeterDocumentToPublication(benchmark::State& state)
{
    SBenchMixer bench;
    JsonDocument document;
    const std::string text = MeterDocumentText();
    if (!JsonParse(document, text)) {
        state.SkipWithError("meter document does not parse");
        return;
    }
    for (auto _ : state)
        bench.mixer->OnMeters(document, kAes67Inputs);
    benchmark::DoNotOptimize(bench.engine->published);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_MeterDocumentToPublication)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
