// How long one hostile whole-collection write keeps the mixer, which the
// engine's dispatcher hands every change below "music.mixer" as it came:
// arrays of a million entries at the busses, inputs, strips, a strip's
// sends and the displayed strips, then one entry whose object has a million
// members. The figures go to standard error; the trace lines the writes
// cause go to standard output, so `> lines.txt` counts them. Not a Google
// Benchmark: a write that walks every entry takes minutes; run it by hand.

#include "mixer/CChangeSet.h"
#include "mixer/CMixer.h"
#include "mixer/IMixerEngine.h"
#include "mixer/MixerJson.h"

#include "json/Json.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace oem_ui_process::music_engine;

const std::string kEngineRoot = "$._oem_ui_process_engine";

// The engine side counts what a write made the mixer send, so that each
// figure says whether the write did anything.
class CCountingEngine : public IMixerEngine {
public:
    std::size_t deviceSets = 0;

    void SetOnDevice(const std::string&, const JsonValue&) override { ++deviceSets; }
    void Publish(const std::string&, const JsonValue&) override {}
    const std::string& GetEngineRootPath() const override { return kEngineRoot; }
    bool IsOSCOutputEnabled() const override { return false; }
    void SendOSCText(const std::string&) override {}
    int GetShownBusId() const override { return 0; }
};

constexpr int kEntries = 1000000;

std::string Repeat(const std::string& entry, int count)
{
    std::string text = "[";
    text.reserve(static_cast<std::size_t>(count) * (entry.size() + 1) + 2);
    for (int i = 0; i < count; ++i) {
        if (i)
            text += ',';
        text += entry;
    }
    text += ']';
    return text;
}

// {"id":0,"k0":0,...,"k999999":0,"mute":true}: the bus's own members last.
std::string WideObject(int members)
{
    std::string text = "{\"id\":0";
    for (int i = 0; i < members; ++i)
        text += ",\"k" + std::to_string(i) + "\":0";
    text += ",\"mute\":true}";
    return text;
}

void Measure(CMixer& mixer, CCountingEngine& engine, const char* name, const std::string& path,
             const std::string& text)
{
    JsonDocument value;
    if (!JsonParse(value, text.c_str())) {
        std::fprintf(stderr, "%s: the value does not parse\n", name);
        return;
    }
    std::fflush(stdout);
    std::printf("=== %s\n", name);
    CChangeSet changes;
    const SharedJsonDocument publishList = NewPublishList();
    engine.deviceSets = 0;
    const auto start = std::chrono::steady_clock::now();
    mixer.UpdateByPath(false, path, value, publishList, changes);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    std::fflush(stdout);
    std::fprintf(stderr, "%-40s %10.1f ms  %zu published, %zu device sets\n", name,
                 std::chrono::duration<double, std::milli>(elapsed).count(),
                 publishList && publishList->IsArray() ? static_cast<std::size_t>(publishList->Size()) : 0,
                 engine.deviceSets);
}

} // namespace

int main()
{
    const auto engine = std::make_shared<CCountingEngine>();
    const auto mixer = std::make_shared<CMixer>(kEngineRoot + ".music.mixer", 0, engine);
    if (!mixer->Init()) {
        std::fprintf(stderr, "the mixer could not be built\n");
        return 1;
    }
    const std::string numbers = Repeat("7", kEntries);
    const std::string bogus = Repeat("{\"id\":4242,\"mute\":true}", kEntries);
    Measure(*mixer, *engine, "busses: 1M numbers", "busses", numbers);
    Measure(*mixer, *engine, "busses: 1M objects, unknown id", "busses", bogus);
    Measure(*mixer, *engine, "inputs: 1M objects, unknown id", "inputs", bogus);
    Measure(*mixer, *engine, "strips: 1M numbers", "strips", numbers);
    Measure(*mixer, *engine, "sends of strip 1000: 1M numbers", "strips[?(@.id==1000)][0].sends", numbers);
    Measure(*mixer, *engine, "displayed strips: 1M numbers", "displayed_strips", numbers);
    Measure(*mixer, *engine, "bus 2 object of 1M members", "busses[?(@.id==2)][0]", WideObject(kEntries));
    Measure(*mixer, *engine, "busses: [bus 2 object of 1M members]", "busses",
            "[" + WideObject(kEntries).replace(6, 1, "2") + "]");
    // The write after them is what a screen or a client waits for.
    Measure(*mixer, *engine, "then one normal change", "busses[?(@.id==2)][0]", "{\"mute\":false}");
    return 0;
}
