// JsonPathFind against the library's JSON Pointer on the engine's tree: 132
// strips of 12 sends under "$._oem_ui_process_engine.music.mixer.strips".
// The pointer cannot filter by id, so it gets the equivalent index path (an
// easier task: no scan of the strips); it runs pre-parsed and parsed on each
// call, the way a caller holding only the text would use it.
//
// Every case also counts allocations per lookup: global operator new, the
// pointer's own allocator, and growth of the tree's pool. JsonPathFind must
// show zero in all three.

#include "json/Json.h"

// The library's pointer is a benchmark baseline only; the program's own code
// addresses documents by JSON path.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<std::size_t> g_operatorNewCount{0};
std::atomic<std::size_t> g_pointerMallocCount{0};

} // namespace

// Kept out of line: inlined into the same unit as their callers, g++ takes
// the malloc/free pair for a mismatched new/delete and warns.
[[gnu::noinline]] void* operator new(std::size_t size)
{
    g_operatorNewCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* p) noexcept
{
    std::free(p);
}

[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

// The library's heap allocator, counted.
class CountingCrtAllocator {
public:
    static const bool kNeedFree = true;
    void* Malloc(std::size_t size)
    {
        g_pointerMallocCount.fetch_add(1, std::memory_order_relaxed);
        return m_base.Malloc(size);
    }
    void* Realloc(void* p, std::size_t oldSize, std::size_t newSize)
    {
        g_pointerMallocCount.fetch_add(1, std::memory_order_relaxed);
        return m_base.Realloc(p, oldSize, newSize);
    }
    static void Free(void* p) { rapidjson::CrtAllocator::Free(p); }

private:
    rapidjson::CrtAllocator m_base;
};

using Pointer = rapidjson::GenericPointer<JsonValue, CountingCrtAllocator>;

constexpr int kStrips = 132;
constexpr int kSends = 12;

// Strip ids as the engine gives them: physical inputs, DAW/AUX playback,
// returns and network inputs, with gaps between the families.
int StripId(int index)
{
    if (index < 48)
        return index;
    if (index < 112)
        return 100 + (index - 48);
    return 1200 + (index - 112);
}

JsonDocument& EngineTree()
{
    static JsonDocument* document = [] {
        std::string text = R"({"_oem_ui_process_engine":{"rotary_button":{"mode":0},"actuatoring":{"triggers":[]},)"
                           R"("music":{"settings":{"osc":{"enabled":false}},"mixer":{"inputs":[],"busses":[],"strips":[)";
        for (int s = 0; s < kStrips; ++s) {
            if (s)
                text += ',';
            text += R"({"id":)" + std::to_string(StripId(s)) + R"(,"name":"Strip )" + std::to_string(s + 1)
                  + R"(","type":1,"color":"#30A0FF","group_id":-1,"eq":{"enabled":true,"bands":[)";
            for (int b = 0; b < 4; ++b)
                text += std::string(b ? "," : "") + R"({"gain":0,"freq":)" + std::to_string(100 * (b + 1))
                      + R"(,"q":0.70999999999999996})";
            text += R"(]},"sends":[)";
            for (int k = 0; k < kSends; ++k)
                text += std::string(k ? "," : "") + R"({"id":)" + std::to_string(k) + R"(,"gain":)"
                      + std::to_string(-10 * k) + R"(,"pan":0,"mute":false,"solo":false,"visible":true})";
            text += "]}";
        }
        text += "]}}}}";
        auto* d = new JsonDocument;
        if (!JsonParse(*d, text))
            std::abort();
        return d;
    }();
    return *document;
}

std::string StripsPath()
{
    return "$._oem_ui_process_engine.music.mixer.strips";
}

std::string SendPath(int stripIndex, int send)
{
    return StripsPath() + "[?(@.id==" + std::to_string(StripId(stripIndex)) + ")][0].sends[?(@.id=="
         + std::to_string(send) + ")][0]";
}

std::string PointerText(int stripIndex, const std::string& rest)
{
    return "/_oem_ui_process_engine/music/mixer/strips/" + std::to_string(stripIndex) + rest;
}

struct Case {
    std::string path;        // for JsonPathFind
    std::string pointer;     // the equivalent pointer
    bool found;
};

Case MakeCase(int which)
{
    switch (which) {
    case 0: // the first send of the first strip: the cost without scanning
        return {SendPath(0, 0) + ".gain", PointerText(0, "/sends/0/gain"), true};
    case 1: // a send of a strip in the middle of the list
        return {SendPath(66, 7) + ".gain", PointerText(66, "/sends/7/gain"), true};
    case 2: // a send of the last strip
        return {SendPath(kStrips - 1, 11) + ".gain", PointerText(kStrips - 1, "/sends/11/gain"), true};
    case 3: // a strip id that does not exist: the filter scans every strip
        return {StripsPath() + "[?(@.id==999)][0].sends[?(@.id==7)][0].gain", PointerText(kStrips, "/sends/7/gain"),
                false};
    case 4: // an existing send without the wanted member
        return {SendPath(66, 7) + ".volume", PointerText(66, "/sends/7/volume"), false};
    default: // deep: last strip, EQ band
        return {StripsPath() + "[?(@.id==" + std::to_string(StripId(kStrips - 1)) + ")][0].eq.bands[3].q",
                PointerText(kStrips - 1, "/eq/bands/3/q"), true};
    }
}

const char* CaseName(int which)
{
    static const char* names[] = {"hit_first", "hit_mid", "hit_last", "miss_id", "miss_member", "deep"};
    return names[which];
}

// Runs the loop and reports allocations per lookup and pool growth.
template <typename Lookup>
void Measure(benchmark::State& state, const Case& c, Lookup lookup)
{
    JsonDocument& tree = EngineTree();
    if ((lookup() != nullptr) != c.found) {
        state.SkipWithError("lookup gives the wrong answer");
        return;
    }
    const std::size_t poolBefore = tree.GetAllocator().Size();
    const std::size_t newsBefore = g_operatorNewCount.load();
    const std::size_t mallocsBefore = g_pointerMallocCount.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(lookup());
    const double n = static_cast<double>(state.iterations());
    state.counters["new/op"] = static_cast<double>(g_operatorNewCount.load() - newsBefore) / n;
    state.counters["malloc/op"] = static_cast<double>(g_pointerMallocCount.load() - mallocsBefore) / n;
    state.counters["pool+B"] = static_cast<double>(tree.GetAllocator().Size() - poolBefore);
    state.SetLabel(CaseName(static_cast<int>(state.range(0))));
}

void BM_JsonPathFind(benchmark::State& state)
{
    const Case c = MakeCase(static_cast<int>(state.range(0)));
    const JsonValue* root = &EngineTree();
    Measure(state, c, [&] { return JsonPathFind("$", root, c.path); });
}

void BM_PointerPreparsed(benchmark::State& state)
{
    const Case c = MakeCase(static_cast<int>(state.range(0)));
    const Pointer pointer(c.pointer.c_str(), c.pointer.size());
    const JsonValue& root = EngineTree();
    Measure(state, c, [&] { return pointer.Get(root); });
}

void BM_PointerParsedPerCall(benchmark::State& state)
{
    const Case c = MakeCase(static_cast<int>(state.range(0)));
    const JsonValue& root = EngineTree();
    Measure(state, c, [&] {
        const Pointer pointer(c.pointer.c_str(), c.pointer.size());
        return pointer.Get(root);
    });
}

// Change filtering: a screen watching a send's gain receives the change of
// that send.
void BM_JsonPathFindChangeFilter(benchmark::State& state)
{
    const std::string prefix = SendPath(66, 7);
    const std::string wanted = prefix + ".gain";
    JsonDocument change;
    if (!JsonParse(change, R"({"gain":-60,"pan":-100})"))
        std::abort();
    const std::size_t newsBefore = g_operatorNewCount.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonPathFind(prefix, &change, wanted));
    state.counters["new/op"] =
        static_cast<double>(g_operatorNewCount.load() - newsBefore) / static_cast<double>(state.iterations());
}

// With --benchmark_repetitions, the fastest run is the figure least disturbed
// by other load on the machine.
double Fastest(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

} // namespace

BENCHMARK(BM_JsonPathFind)->DenseRange(0, 5)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_PointerPreparsed)->DenseRange(0, 5)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_PointerParsedPerCall)->DenseRange(0, 5)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_JsonPathFindChangeFilter)->ComputeStatistics("min", Fastest);

BENCHMARK_MAIN();
