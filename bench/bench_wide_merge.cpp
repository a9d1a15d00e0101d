// Changes of very many members merged into a document: the device state
// cache's merge and the simulated device's tree, with N new members merged
// into an object that holds N members already. Baseline: the deep copy of
// the same change into an empty document, which every merge of new members
// does at least.

#include "SimDeviceTree.h"

#include "devicelink/remote/MergeFrom_Parser.h"
#include "json/Json.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// {"<prefix>0":0,...,"<prefix><n-1>":<n-1>}
std::string WideObject(const char* prefix, std::size_t n)
{
    std::string text = "{";
    for (std::size_t i = 0; i < n; ++i) {
        text += i ? ",\"" : "\"";
        text += prefix + std::to_string(i) + "\":" + std::to_string(i);
    }
    return text + "}";
}

struct WideTexts {
    explicit WideTexts(std::size_t n)
        : target(WideObject("old", n))
        , change(WideObject("new", n))
    {
    }
    std::string target;
    std::string change;
};

void BM_CopyBaseline(benchmark::State& state)
{
    const WideTexts texts(static_cast<std::size_t>(state.range(0)));
    JsonDocument change;
    JsonParse(change, texts.change);
    for (auto _ : state) {
        JsonDocument copy;
        JsonCopyFrom(copy, change, copy.GetAllocator(), 0);
        benchmark::DoNotOptimize(copy.MemberCount());
    }
}

void BM_CacheMerge(benchmark::State& state)
{
    const WideTexts texts(static_cast<std::size_t>(state.range(0)));
    JsonDocument change;
    JsonParse(change, texts.change);
    for (auto _ : state) {
        state.PauseTiming();
        JsonDocument target;
        JsonParse(target, texts.target);
        state.ResumeTiming();
        MergeFrom_Parser(change, target, target.GetAllocator());
        benchmark::DoNotOptimize(target.MemberCount());
    }
}

void BM_DeviceTreeMerge(benchmark::State& state)
{
    const WideTexts texts(static_cast<std::size_t>(state.range(0)));
    JsonDocument change;
    JsonParse(change, "{\"path\":\"$.w\",\"value\":" + texts.change + "}");
    for (auto _ : state) {
        state.PauseTiming();
        SimDeviceTree tree;
        std::string error;
        if (!tree.LoadText("{\"w\":" + texts.target + "}", error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(tree.Apply(change));
    }
}

// The sizes run from what a device may send to what a hostile one may.
void Sizes(benchmark::internal::Benchmark* bench)
{
    bench->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_CopyBaseline)->Apply(Sizes);
BENCHMARK(BM_CacheMerge)->Apply(Sizes);
BENCHMARK(BM_DeviceTreeMerge)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
