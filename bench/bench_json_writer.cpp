// The program's 17-digit writer against the library's stock writer (shortest
// round-trip form) on the same number-heavy document: a matrix-like array of
// objects of doubles, the shape of the engine's saves and the device's meters.

#include "json/Json.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <random>
#include <vector>

namespace {

const JsonDocument& NumberHeavyDocument()
{
    static JsonDocument* doc = [] {
        auto* d = new JsonDocument;
        auto& a = d->GetAllocator();
        d->SetArray();
        std::mt19937 random(7);
        std::uniform_real_distribution<double> gain(-144.5, 24.0);
        for (int row = 0; row < 88; ++row) {
            JsonValue cells(rapidjson::kObjectType);
            cells.AddMember("row", row, a);
            JsonValue values(rapidjson::kArrayType);
            for (int column = 0; column < 24; ++column)
                values.PushBack(gain(random), a);
            cells.AddMember("gains", values, a);
            cells.AddMember("level", gain(random) / 10.0, a);
            d->PushBack(cells, a);
        }
        return d;
    }();
    return *doc;
}

const std::vector<double>& RandomGains()
{
    static const std::vector<double> values = [] {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> gain(-144.5, 24.0);
        std::vector<double> v(1024);
        for (double& x : v)
            x = gain(random);
        return v;
    }();
    return values;
}

template <typename Writer>
void WriteDocument(benchmark::State& state)
{
    const JsonDocument& doc = NumberHeavyDocument();
    std::size_t bytes = 0;
    for (auto _ : state) {
        JsonStringBuffer buffer(nullptr, 64 * 1024);
        Writer writer(buffer);
        doc.Accept(writer);
        bytes += buffer.GetSize();
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

using StockWriter = rapidjson::Writer<JsonStringBuffer, JsonEncoding, JsonEncoding>;

void BM_StockWriter(benchmark::State& state)
{
    WriteDocument<StockWriter>(state);
}

void BM_SeventeenDigitWriter(benchmark::State& state)
{
    WriteDocument<JsonWriter<JsonStringBuffer>>(state);
}

void BM_Snprintf17g(benchmark::State& state)
{
    // What the number formatting alone costs through printf.
    const std::vector<double>& values = RandomGains();
    char text[32];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.17g", values[i++ & 1023]));
    }
}

void BM_JsonFormatDouble17(benchmark::State& state)
{
    const std::vector<double>& values = RandomGains();
    char text[32];
    std::size_t length = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(JsonFormatDouble(values[i++ & 1023], 17, text, length));
    }
}

void BM_StdToChars17(benchmark::State& state)
{
    const std::vector<double>& values = RandomGains();
    char text[32];
    std::size_t i = 0;
    for (auto _ : state) {
        auto r = std::to_chars(text, text + sizeof text, values[i++ & 1023], std::chars_format::general, 17);
        benchmark::DoNotOptimize(r.ptr);
    }
}

} // namespace

BENCHMARK(BM_StockWriter);
BENCHMARK(BM_SeventeenDigitWriter);
BENCHMARK(BM_Snprintf17g);
BENCHMARK(BM_JsonFormatDouble17);
BENCHMARK(BM_StdToChars17);

BENCHMARK_MAIN();
